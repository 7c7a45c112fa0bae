/*
 * Runs a task under a progress window: a timer set on opening starts the work, and the task's own
 * callback updates the percentage and redraws.
 */
#include "host/long_task.h"

#include "platform/ui/window_manager.h"

namespace quor {
namespace {

class LongTaskWindow : public WindowManager {
 public:
  LongTaskWindow(std::string_view text, const vord::LongTask& task) : text_(text), task_(task) {}

 private:
  Window layout() override {
    return {"Progreso...",
            {display("", {"PROGRESS:USERSTRING", text_}, "@s60"), progress({"PROGRESS:PERCENTAGE", percentage_}),
             display("", {"PROGRESS:PCTTEXT", pcttext_}, "@s20")}};
  }

  void opened() override {
    set_timer([this] { work(); });
  }

  void work() {
    close(Response::completed);  // once, whatever ends it
    task_([this](std::int64_t done, std::int64_t total) {
      // 30 of 40 gives 75. A count beyond the total stays at 100, and a total of 0 never divides.
      percentage_ = total > 0 ? static_cast<std::int32_t>(std::min(done, total) * 100 / total) : 0;
      pcttext_ = concat(percentage_, " % completado");
      redisplay();
    });
  }

  std::string text_;
  // Not a copy: the caller's task must outlive the window, which lasts for one statement in
  // show_long_task.
  const vord::LongTask& task_;
  std::int32_t percentage_ = 0;
  std::string pcttext_ = "0 % completado";
};

}  // namespace

void show_long_task(std::string_view text, const vord::LongTask& task) { LongTaskWindow(text, task).run(); }

}  // namespace quor
