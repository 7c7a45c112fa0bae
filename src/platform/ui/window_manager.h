#pragma once

#include <chrono>

#include "platform/system/disk.h"
#include "platform/ui/controls.h"
#include "platform/ui/request.h"
#include "platform/ui/screen.h"

namespace quor {

// A control by its name ("?OK") or by the column behind it (&Plt::tipo).
struct ControlName {
  ControlName(const TextLike auto& name) : text(std::string_view(name)) {}
  template <class Record, class T>
  ControlName(T Record::* member) : text("?" + Variable(member).name()) {}

  std::string text;
};

// Runs one window, from its layout to its close. Whatever the user enters is in its variable before any
// handler runs. Around a button's handler the lists put their highlighted rows into the record buffers, and
// are read again afterwards. A DatabaseError or FileError ends the handler, is reported, and the window goes on.
class WindowManager {
 public:
  WindowManager() = default;
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  virtual ~WindowManager() = default;

  Response run();

  // Long processes call this as often as they like: the calling thread's top window repaints when it is due,
  // and so does the window that opened it in the middle of the same process.
  static void redisplay();
  // Those windows at once, as they are now: a box that opens over them shows them so.
  static void repaint_now();
  // The same, and whether the user has cancelled since. Only an interruptible window can be cancelled.
  static bool interrupted();

 protected:
  // The steps of a window's life, in order.
  virtual bool prepare() { return true; }  // false: no window
  virtual Window layout() = 0;
  virtual void opened() {}  // the controls exist, and are not yet shown
  virtual void adjust() {}  // at the start and after every event
  virtual void closed() {}
  // Around what the user does: the window waits for him, then one of his events and its handlers have run. What
  // settling the window changes in between is not his.
  virtual void at_rest() {}
  virtual void acted() {}

  virtual void apply_conventions() {}
  virtual void take_key(std::string_view /*key*/) {}
  virtual void report(const DatabaseError& error);
  virtual void report(const FileError& error);

  Window& window() const { return *window_; }
  Control& control(const ControlName& name) const;
  void show(std::initializer_list<ControlName> names, bool shown = true) const;
  void enable(std::initializer_list<ControlName> names, bool enabled = true) const;
  void require(std::initializer_list<ControlName> names, bool required = true) const;

  // Takes the user to a control, and stops an accept-all pass.
  void return_to(const ControlName& name);
  // Accepts every usable entry once more, in window order. False when one is required and blank, or was returned to.
  bool accept_all();
  bool accepting_all() const { return accepting_all_; }

  // Runs `step` again and again while the user does nothing. An empty step stops that.
  void set_timer(Handler step);
  void close(Response response = Response::cancelled) { response_ = response; }
  bool closing() const { return response_ != Response::none; }

  // Runs an action and reports the error that ends it. False after one.
  bool attempt(const Handler& action);

 private:
  friend class List;

  void take_events();
  void dispatch(const Event& event);
  bool take_input(Control& control, const std::string& text);
  void take_key_in(Control* control, std::string_view key);
  void press(Control& control);
  void press(Role role);
  void focus_on(Control& control);
  void settle();
  void settle_controls();
  void publish() const;

  Window* window_ = nullptr;
  WindowManager* below_ = nullptr;
  std::vector<List*> lists_;  // parents before their children
  Handler timer_step_;
  Response response_ = Response::none;
  bool accepting_all_ = false;
  bool returned_to_ = false;
  bool in_long_process_ = false;
  std::chrono::steady_clock::time_point next_repaint_;
};

}  // namespace quor
