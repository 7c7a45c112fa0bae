/*
 * Runs the generator's work behind a progress window that can be cancelled. The work writes its
 * texts into progress_ and calls its poll now and then; when the user confirms a cancel, poll
 * throws GenerationCancelled, which unwinds the work back to the window. run_with_progress gives
 * true only if the rounds reached their end.
 */
#include "generator/progress_window.h"

#include "frame/globals.h"
#include "frame/progress.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

class ProgressWindow : public WindowManager {
 public:
  ProgressWindow(std::function<void(GeneratorProgress&)> work, Predicate more)
      : work_(std::move(work)), more_(std::move(more)) {}

 private:
  Window layout() override {
    return {"Progreso...",
            {display("", {"PROGRESS:USERSTRING", progress_.userstring}, "@s60"), progress_bar(),
             display("", {"PROGRESS:PCTTEXT", progress_.pcttext}, "@s60"),
             display("", {"GLO:STRING", vord::glo.string}, "@s60"),
             row({spacer(), cancel_button("Cancelar", "?PROGRESS:CANCEL")})}};
  }

  void opened() override {
    // Without multitasking there is neither a cancel button nor an interruption, so poll has
    // nothing to ask about.
    show({"?PROGRESS:CANCEL"}, glo.multitask);
    window().interruptible = glo.multitask;
    // Started from a timer, so that opening the window doesn't have to wait for the work.
    set_timer([this] { work(); });
  }

  void work() {
    close(Response::cancelled);  // once, even if an error ends it
    try {
      do {
        progress_.userstring = "Analiza Modelo";
        attempt([this] { work_(progress_); });
      } while (more_());
      // Replaces the cancelled response set above, once more_() asks for no further round. The
      // first round runs without asking.
      close(Response::completed);
    } catch (const GenerationCancelled&) {
      // A cancel ends all the rounds, not just the current one.
      message("Procedimiento Cancelado", "!atencion", Sign::hand);
    }
  }

  void poll() const {
    if (!interrupted()) return;
    const Answer answer = ask({.text = "Desea Cancelar El proceso ?",
                               .caption = progress_.input,
                               .sign = Sign::exclamation,
                               .buttons = {Answer::yes, Answer::cancel},
                               .preferred = Answer::cancel});
    // With any other answer the work carries on where it was.
    if (answer == Answer::yes) throw GenerationCancelled{};
  }

  std::function<void(GeneratorProgress&)> work_;
  Predicate more_;
  GeneratorProgress progress_{.userstring = "Analiza Modelo", .poll = [this] { poll(); }};
};

}  // namespace

bool run_with_progress(const std::function<void(GeneratorProgress&)>& work, const std::function<bool()>& more) {
  const ProgressScope percentage;
  return ProgressWindow(work, more).run() == Response::completed;
}

}  // namespace quor
