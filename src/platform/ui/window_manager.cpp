/*
 * Runs a window as a loop: wait for an event, store what it brought, run the handlers, then settle
 * the window and publish its texts for the screen. Handlers work on the variables, while the
 * screen gets the copies that publish() makes in the controls. The loop ends once response_ is
 * set, which close() does from a handler. Windows opened from a handler nest: top_manager is the
 * innermost one of the thread and below_ leads outwards, so a long process can repaint the windows
 * under it.
 */
#include "platform/ui/window_manager.h"

#include <time.h>

#include "platform/ui/list.h"
#include "platform/ui/managers.h"

namespace quor {
namespace {

// Both the wait after an event before the first repaint and the least time between repaints that
// redisplay() makes.
constexpr std::chrono::milliseconds repaint_interval{100};

// A long process asks at each line whether to repaint. For a tenth of a second the coarse clock is close enough, and
// it costs a quarter of the fine one.
std::chrono::steady_clock::time_point coarse_now() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  // next_repaint_ is set from this function and compared with it, so both sides come from the same
  // clock.
  return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                               std::chrono::nanoseconds(now.tv_nsec));
}
constexpr std::size_t longest_quote = 60;

// Each thread has its own chain of windows; null while it shows none.
thread_local WindowManager* top_manager = nullptr;

// The window is on the screen, and its thread's top one, while this lives.
class Showing {
 public:
  // The manager becomes the top one only after the screen has opened the window. If opening
  // throws, the destructor doesn't run and top_manager still names the window below.
  Showing(WindowManager& manager, Window& window) : window_(window), below_(top_manager) {
    screen().open(window);
    top_manager = &manager;
  }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;
  ~Showing() {
    top_manager = below_;
    screen().close(window_);
  }

 private:
  Window& window_;
  WindowManager* below_;
};

// A column may keep only the first characters of the item that was picked.
std::string choice_shown(const Control& control) {
  // With "AB" held and no choice stored as "AB", a choice stored as "ABC" is shown by its text. An
  // exact match is tried first. An empty value skips the second search, since every text starts
  // with it and the first choice would be taken. A value that fits no choice is shown as it is.
  const std::string held(clip(control.variable.get().text()));
  const auto& items = control.choices;
  auto item = std::ranges::find_if(items, [&](const Choice& choice) { return same_name(choice.value, held); });
  if (item == items.end() && !held.empty()) {
    item = std::ranges::find_if(items, [&](const Choice& choice) { return choice.value.starts_with(held); });
  }
  return item == items.end() ? held : item->text;
}

// A display that can't show all of a text says so.
bool cuts_text(const Control& control, const Value& value) {
  // The width must exceed 1 because the mark takes one place: at width 10, a text of 14 characters
  // shows its first 9 and "…".
  return control.kind == Kind::display && !control.picture.is_number() && control.picture.width() > 1 &&
         length(clip(value.text())) > control.picture.width();
}

std::string value_shown(const Control& control) {
  if (control.kind == Kind::drop_list || control.kind == Kind::option) return choice_shown(control);
  const Value value = control.variable.get();
  if (control.kind == Kind::check) return value.integer() != 0 ? "1" : "0";
  // What stands in a typed field can come back as the text of an event and be stored, so a cut or
  // formatted text could change the value.
  const bool shows_whole_text = control.is_typed_into() && !control.picture.is_number();
  if (shows_whole_text) return value.text();
  const std::string shown = control.picture.format(value);
  return cuts_text(control, value) ? concat(clip(left(shown, control.picture.width() - 1)), "…") : shown;
}

// Nothing for a text that the control doesn't take.
std::optional<Value> value_entered(const Control& control, const std::string& text) {
  if (control.picture.is_number()) {
    const auto number = control.picture.number_in(text);
    // An empty number compares as less than any range, so unreadable text is refused as well. Both
    // ends of the range are allowed: from 1 to 12, 12 passes and 13 doesn't.
    const bool out_of_range = control.kind == Kind::spin && (number < control.lowest || number > control.highest);
    return number && !out_of_range ? std::optional<Value>(*number) : std::nullopt;
  }
  // The user sees a choice's text but the variable gets its value. A text that matches no choice,
  // as in a plain entry, is stored itself.
  const auto item = std::ranges::find(control.choices, text, &Choice::text);
  return clip(item == control.choices.end() ? text : item->value);
}

// A comma before three digits may be of thousands, or a decimal mark: the picture takes it for neither.
std::string what_is_wanted(const Control& control, std::string_view typed) {
  // Only numbers get here, since value_entered() refuses no other text.
  if (control.kind == Kind::spin) return concat("Escriba un número entre ", control.lowest, " y ", control.highest);
  const bool has_decimals = control.picture.has_decimals();
  return concat("Escriba un número ", has_decimals ? "" : "entero ", "de hasta ", control.picture.width(), " cifras, ",
                has_decimals && contains(typed, ",") ? "con punto decimal y " : "", "sin separador de miles");
}

// Stores the text, or else leaves the variable as it was and gives the reason.
std::optional<std::string> store_or_refuse(const Control& control, const std::string& text) {
  const auto value = value_entered(control, text);
  if (!value) return what_is_wanted(control, text);
  // The variable itself decides what fits: the value is set, read back and compared. If 12
  // characters come back as 8, the old value is restored and the reason names 8 as the limit.
  // Controls that aren't typed into may lose characters, since choice_shown() finds the item again
  // by its beginning.
  const Value before = control.variable.get();
  control.variable.set(*value);
  const std::string kept = control.variable.get().text();
  if (!control.is_typed_into() || kept == value->text()) return std::nullopt;
  control.variable.set(before);
  return control.picture.is_number() ? "El límite es " + kept : no_room_message(length(kept));
}

// The value is noted before the change handler runs, so a handler that fails isn't run again for
// the same value. If it changes its own variable, that counts as a new change the next time.
void run_handler(Control& control) {
  if (control.change_handler && control.variable.get() != control.value_seen) {
    control.value_seen = control.variable.get();
    control.change_handler();
  }
  if (control.handler) control.handler();
}

void keep_a_visible_tab_in_front(Control& sheet) {
  if (sheet.front != nullptr && !sheet.front->hidden) return;
  const auto first = std::ranges::find(sheet.children, false, &Control::hidden);
  // A sheet without a front tab gets its first one silently, as when the window opens. Only when a
  // hidden tab is replaced does the new one's handler run. If all tabs are hidden, the front stays
  // as it was.
  if (first != sheet.children.end() && std::exchange(sheet.front, &*first) != nullptr) run_handler(*first);
}

// A list or a field comes before any button.
Control* first_focus(const Window& window) {
  // Used only when no field or list can take the focus. A cancel button is never chosen, so the
  // result may be null.
  Control* first_button = nullptr;
  for (Control* control : window.controls()) {
    if (!control->takes_focus() || !control->usable() || !is_in_front(*control) || control->searches) continue;
    if (control->kind != Kind::button) return control;
    if (first_button == nullptr && control->role != Role::cancel) first_button = control;
  }
  return first_button;
}

}  // namespace

Response WindowManager::run() {
  // Two layers of attempt(): the inner one lets closed() run even if a database or file error ends
  // the event loop, the outer one covers prepare(), layout() and closed() itself.
  attempt([this] {
    if (!prepare()) return;
    Window window = layout();
    // Until here window_ is null, so prepare() and layout() can't use window(), control() or
    // set_timer().
    window_ = &window;
    attempt([this] { take_events(); });
    closed();
  });
  window_ = nullptr;
  // Without a response, because prepare() declined or an error came first, the caller gets a
  // cancellation.
  return closing() ? response_ : Response::cancelled;
}

void WindowManager::take_events() {
  for (Control* control : window_->controls()) {
    if (control->list != nullptr) control->list->attach(*control);
  }
  opened();
  // A window that closes itself in opened() never reaches the screen.
  if (closing()) return;
  apply_conventions();
  settle();
  // Taken after settling, so that values set by opened() or adjust() count as the starting ones
  // and not as the user's changes.
  for (Control* control : window_->controls()) {
    if (control->change_handler) control->value_seen = control->variable.get();
  }

  // Must be read before Showing puts this manager on top, or it would point to itself and the
  // repaint loop would never end.
  below_ = top_manager;
  const Showing showing(*this, *window_);
  while (!closing()) {
    at_rest();
    const Event event = screen().next_event(*window_);
    // Each event starts a fresh interval, so a handler that finishes within it causes no repaint
    // from redisplay().
    next_repaint_ = coarse_now() + repaint_interval;
    in_long_process_ = false;
    attempt([&] { dispatch(event); });
    if (closing()) break;
    acted();
    // Apart from dispatch(), so that the window settles even after a handler failed, and an error
    // while settling doesn't end the loop.
    attempt([this] { settle(); });
  }
}

void WindowManager::dispatch(const Event& event) {
  // An event may have waited while an earlier one hid its control.
  Control* const target = event.control != nullptr && event.control->usable() ? event.control : nullptr;
  // A button doesn't become the focus here, so its handler can still see which field or list the
  // user was in.
  if (target != nullptr && (target->is_input() || target->list != nullptr)) window_->focus = target;

  using enum Event::Type;
  // Keys, closing and the timer come before the test for a target, since they also count without a
  // usable control. In this function `closed` is the event type and hides the method of that name.
  if (event.type == key) return take_key_in(target, event.text);
  if (event.type == closed) return press(Role::cancel);
  if (event.type == timer && timer_step_) return Handler(timer_step_)();  // a copy: the step may stop the timer
  if (target == nullptr) return;
  if (target->list != nullptr) return target->list->take(event);
  if (event.type == pressed) return press(*target);
  if (target->read_only) return;
  // Other events only store the text; the handler waits for an accepted one, and doesn't run if
  // the text was refused.
  if (take_input(*target, event.text) && event.type == accepted) run_handler(*target);
}

bool WindowManager::take_input(Control& control, const std::string& text) {
  const auto refusal = store_or_refuse(control, text);
  // After a refusal this puts the old value back into the control's text before the message
  // appears.
  publish();
  if (!refusal) return true;
  message(concat("No se admite «", left(text, longest_quote), "»|", *refusal), "Revise", Sign::exclamation);
  focus_on(control);
  return false;
}

// The order decides who gets a key: Esc goes to the cancel button even from a list, then the list
// may take it, and what is left apart from Enter goes to the window's own take_key(). Enter
// presses the button in focus, runs a searching entry's handler, or else presses the accept
// button.
void WindowManager::take_key_in(Control* control, std::string_view key) {
  if (key == "esc") return press(Role::cancel);
  if (control != nullptr && control->list != nullptr && control->list->take_key(key)) return;
  if (key != "enter") return take_key(key);
  if (control != nullptr && control->kind == Kind::button) return press(*control);
  if (control != nullptr && control->searches) return run_handler(*control);
  press(Role::accept);
}

void WindowManager::press(Control& control) {
  if (control.kind == Kind::tab) {
    // Pressing the tab that is already in front runs nothing.
    if (std::exchange(control.parent->front, &control) != &control) run_handler(control);
    return;
  }
  if (!control.handler) {
    if (control.role == Role::cancel) close();
    return;
  }
  for (List* list : lists_) list->fill_buffer();
  // The inner attempt() keeps an error from skipping the refresh below, as the handler may have
  // changed rows before it failed. A closing window needs no refresh.
  attempt(control.handler);
  if (closing()) return;
  for (List* list : lists_) list->refresh();
}

void WindowManager::press(Role role) {
  Control* const button = window_->find(role);
  if (button != nullptr && button->usable()) return press(*button);
  // Esc and the close box work even if the cancel button is missing, hidden or disabled. A missing
  // accept button makes Enter do nothing.
  if (role == Role::cancel) close();
}

void WindowManager::settle() {
  for (List* list : lists_) list->keep_up();
  settle_controls();
  for (List* list : lists_) list->keep_up();  // with what adjust() changed

  const Control* const focus = window_->focus;
  // A handler or test may have hidden or disabled the focused control, or another tab may have
  // come forward.
  if (focus == nullptr || !focus->usable() || !is_in_front(*focus)) {
    window_->focus = first_focus(*window_);
    window_->focus_moved = focus == nullptr && window_->focus != nullptr;
  }
  publish();
}

// adjust() comes first because the tests may read what it sets. Tabs wait for a second pass, since
// a sheet can choose its front only once the hidden state of all its tabs is known.
void WindowManager::settle_controls() {
  adjust();
  for (Control* control : window_->controls()) {
    if (control->shown_test) control->hidden = !control->shown_test();
    if (control->enabled_test) control->disabled = !control->enabled_test();
    if (control->required_test) control->required = control->required_test();
  }
  for (Control* control : window_->controls()) {
    if (control->kind == Kind::sheet) keep_a_visible_tab_in_front(*control);
  }
}

void WindowManager::publish() const {
  for (Control* control : window_->controls()) {
    // A control with no variable keeps the text it has.
    if (!control->variable) continue;
    control->value = value_shown(*control);
    const Value value = control->variable.get();
    control->whole_value = cuts_text(*control, value) ? std::string(clip(value.text())) : "";
  }
}

// Returns false as well when a handler ends in a reported error. The pass stops at the first
// control that focus_on() is called for, whether by the blank check here or by a handler through
// return_to().
bool WindowManager::accept_all() {
  returned_to_ = false;
  accepting_all_ = true;
  const bool finished = attempt([this] {
    for (Control* control : window_->controls()) {
      if (!control->is_input() || !control->usable() || control->searches) continue;
      if (control->required && control->variable.get().is_blank()) {
        // A prompt "&Nombre:" is quoted as "Nombre".
        const std::string prompt(clip(replace_all(control->caption(), ":", "")));
        message(prompt.empty() ? "Falta un dato obligatorio" : "Falta un dato obligatorio: " + prompt, "Revise",
                Sign::exclamation);
        focus_on(*control);
      } else {
        run_handler(*control);
      }
      if (returned_to_) return;
      // A handler may hide, disable or require the fields that follow, so their state is brought
      // up to date before the next one is looked at.
      settle_controls();
    }
  });
  accepting_all_ = false;
  return finished && !returned_to_;
}

void WindowManager::return_to(const ControlName& name) { focus_on(control(name)); }

void WindowManager::focus_on(Control& control) {
  for (Control* outer = control.parent; outer != nullptr; outer = outer->parent) {
    // Every tab around the control comes forward, or settle() would find it out of sight and move
    // the focus elsewhere. The tabs' handlers don't run.
    if (outer->kind == Kind::tab) outer->parent->front = outer;
  }
  window_->focus = &control;
  window_->focus_moved = true;
  returned_to_ = true;
}

Control& WindowManager::control(const ControlName& name) const {
  if (Control* found = window_->find(name.text)) return *found;
  // attempt() doesn't catch this, so a wrong name ends the window instead of being reported.
  throw std::logic_error(concat(window_->title, " has no control ", name.text));
}

void WindowManager::show(std::initializer_list<ControlName> names, bool shown) const {
  // Lasts only for a control without a shown_when() test, whose answer overwrites it at the next
  // settling. The same holds for enable() and require() with their tests.
  for (const ControlName& name : names) control(name).hidden = !shown;
}

void WindowManager::enable(std::initializer_list<ControlName> names, bool enabled) const {
  for (const ControlName& name : names) control(name).disabled = !enabled;
}

void WindowManager::require(std::initializer_list<ControlName> names, bool required) const {
  for (const ControlName& name : names) control(name).required = required;
}

void WindowManager::set_timer(Handler step) {
  timer_step_ = std::move(step);
  window_->timer = static_cast<bool>(timer_step_);
}

void WindowManager::redisplay() {
  if (top_manager == nullptr) return;
  // Set even when no repaint is due, so that a window opened later from this process still counts
  // this one as part of it.
  top_manager->in_long_process_ = true;
  if (coarse_now() >= top_manager->next_repaint_) repaint_now();
}

void WindowManager::repaint_now() {
  if (top_manager == nullptr) return;
  top_manager->in_long_process_ = true;
  top_manager->next_repaint_ = coarse_now() + repaint_interval;
  // Goes outwards only through windows that are themselves in a process. A window that opened this
  // one from an ordinary handler stops the walk, and those beneath it aren't repainted either.
  for (auto* manager = top_manager; manager != nullptr && manager->in_long_process_; manager = manager->below_) {
    manager->publish();
    screen().repaint(*manager->window_);
  }
}

bool WindowManager::interrupted() {
  redisplay();
  // The screen is asked only for an interruptible window; for others the answer is false.
  return top_manager != nullptr && top_manager->window_->interruptible && screen().interrupted(*top_manager->window_);
}

// Only these two kinds of error are caught. Any other exception passes through and leaves run()
// too.
bool WindowManager::attempt(const Handler& action) {
  try {
    action();
    return true;
  } catch (const DatabaseError& error) {
    report(error);
  } catch (const FileError& error) {
    report(error);
  }
  return false;
}

void WindowManager::report(const DatabaseError& error) { stop(concat(error.what(), ' ', error.driver_message())); }

void WindowManager::report(const FileError& error) { file_errors().report(error.describe()); }

}  // namespace quor
