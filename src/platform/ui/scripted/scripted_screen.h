#pragma once

#include <deque>
#include <iosfwd>

#include "platform/ui/request.h"
#include "platform/ui/screen.h"
#include "platform/ui/scripted/script.h"

namespace quor {

// A Screen whose user is a script. It prints a transcript, and throws ScriptFailure at what no user could do.
// For one thread at a time.
class ScriptedScreen : public Screen {
 public:
  // Calls an export by name, with its arguments. Gives the reason when it can't.
  using Caller =
      std::function<std::optional<std::string>(std::string_view name, const std::vector<std::string>& arguments)>;

  ScriptedScreen(Script script, Caller caller, std::ostream& transcript);

  // Plays the whole script, after calling `procedure` when there is one.
  void play(const std::string& procedure = {});

  void open(Window& window) override;
  void close(Window& window) noexcept override;
  Event next_event(Window& window) override;
  void repaint(Window& /*window*/) override {}
  bool interrupted(Window& window) override;
  Answer ask(const Message& question) override;
  bool goes_on_after(std::string_view text) override;
  std::vector<std::string> choose_files(const FileDialog& dialog) override;
  std::optional<std::string> popup(const std::vector<MenuItem>& items) override;
  void set_clipboard(std::string_view text) override { clipboard_ = text; }
  int open_document(std::string_view file) override;
  bool print_pages(const Printout& printout, const PrinterSettings& printer) override;
  std::optional<Bitmap> read_image(std::string_view /*file*/, Size /*size*/) override { return std::nullopt; }
  bool mail(std::string_view subject, const std::vector<std::string>& attachments) override;

 protected:
  // Does what would cause `intended`, and gives the events that it did cause.
  virtual std::vector<Event> perform(Window& /*window*/, const Event& intended) { return {intended}; }
  // False when there is nothing to take a picture of.
  virtual bool save_picture(const std::string& /*file*/) { return false; }

  void print(std::string_view line);

 private:
  void call(const Action& action);
  bool take_host_action();
  bool take_aside();
  const Action& take_reply(std::string_view verb, std::string_view box);
  void show(const Action& action);
  void run_statement(const Action& action);

  Script script_;
  Caller caller_;
  std::ostream& transcript_;
  std::vector<Window*> windows_;
  std::deque<std::pair<Window*, Event>> pending_;
  std::size_t rows_searched_ = 0;
  Request next_request_ = Request::none;
  std::string clipboard_;
};

}  // namespace quor
