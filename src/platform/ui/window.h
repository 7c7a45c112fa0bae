// A window is data: a tree of controls, with no toolkit in it. controls.h has the words that build one.
#pragma once

#include "platform/system/documents/page.h"
#include "platform/system/picture.h"
#include "platform/ui/variable.h"

namespace quor {

class List;

using Handler = std::function<void()>;
using Predicate = std::function<bool()>;

enum class Kind : std::uint8_t {
  stack,
  row,
  group,
  sheet,
  tab,
  spacer,
  label,
  display,
  progress,
  entry,
  spin,
  text_box,
  check,
  drop_list,
  option,
  button,
  list,
  page,
};

enum class Icon : std::uint8_t {
  none,
  accept,
  cancel,
  exit,
  help,
  insert,
  change,
  remove,
  select,
  search,
  print,
  run,
  save,
  open,
  keywords,
  connectors,
};

// What a button means to its window.
enum class Role : std::uint8_t {
  plain,
  accept,  // Enter presses it
  cancel,  // Esc and the close box press it; what was being typed is dropped
  lookup,  // what was being typed is stored unchecked, since the picker is about to replace it
};

// What a user's rights did to a control. No window can undo it.
enum class Restriction : std::uint8_t { none, disabled, hidden };

struct Choice {
  Choice(const TextLike auto& stored_as_shown) : text(std::string_view(stored_as_shown)), value(text) {}
  Choice(std::string shown, std::string stored) : text(std::move(shown)), value(std::move(stored)) {}
  bool operator==(const Choice&) const = default;

  std::string text;
  std::string value;
};

enum class Sorted : std::uint8_t { no, ascending, descending };

// 0xRRGGBB; none leaves the colour to the desktop.
using Colour = std::optional<std::uint32_t>;

struct Heading {
  bool operator==(const Heading&) const = default;

  std::string title;           // "Group|Title" for a column under a common heading
  bool right_aligned = false;  // a number, unless its layout says otherwise
  Sorted sorted = Sorted::no;
  Colour selected_text;
};

struct RowLook {
  bool operator==(const RowLook&) const = default;

  int level = 0;  // in a tree, from 1; the deeper rows that follow are its branches
  Colour text;
  Colour selected_text;
  Colour selected_background;
};

// The rows that a list has at hand, as texts.
struct ListContent {
  using Row = std::vector<std::string>;

  std::vector<Heading> headings;
  std::vector<Row> rows;
  std::vector<RowLook> looks;  // one for each row, or none
  int selected = -1;
  bool more_before = false;
  bool more_after = false;
  int revision = 0;  // grows whenever headings, rows or looks change
};

namespace zoom {
inline constexpr int page_width = 0;
inline constexpr int whole_page = -1;
}  // namespace zoom

struct ZoomedPage {
  Page page;
  int zoom = zoom::page_width;  // or a percentage
};

struct Control {
  // Modifiers, for use in a layout.
  Control named(std::string label) && { return set(name, std::move(label)); }
  Control status(std::string line) && { return set(status_text, std::move(line)); }
  Control tip(std::string line) && { return set(tooltip, std::move(line)); }
  Control with(Icon image) && { return set(icon, image); }
  Control as(Role meaning) && { return set(role, meaning); }
  Control hide() && { return set(hidden, true); }
  Control disable() && { return set(disabled, true); }
  Control require() && { return set(required, true); }
  Control fixed_pitch() && { return set(monospaced, true); }
  // An entry that searches a list: Enter accepts it and stays there. A click on a row or a button only stores it,
  // so that it acts on the rows as the user sees them.
  Control searching() && { return set(searches, true); }
  // A button or a locator that belongs to one of the window's lists.
  Control serving(const List& rows) && { return set(served, &rows); }
  // Its share of the spare room, against the other growing controls beside it.
  Control stretch(int weight) && { return set(share, weight); }
  // The rows that a list would like room for.
  Control lines(int count) && { return set(height, count); }
  // A row of a list can be dragged onto an entry with the same id, as if its first cell were typed there.
  Control dragging(std::string id) && { return set(drag_id, std::move(id)); }
  // Runs when an entry is left, an item picked, a button pressed or a tab brought to the front.
  Control on_accept(Handler action) && { return set(handler, std::move(action)); }
  // Runs first, once the user has given the control another value than it had when this last ran, or when the
  // window opened. What derives from the value is left alone while he changes nothing.
  Control on_change(Handler action) && { return set(change_handler, std::move(action)); }
  // Each of these is asked again after every event.
  Control shown_when(Predicate test) && { return set(shown_test, std::move(test)); }
  Control enabled_when(Predicate test) && { return set(enabled_test, std::move(test)); }
  Control required_when(Predicate test) && { return set(required_test, std::move(test)); }

  // These take the control's containers into account.
  bool visible() const;
  bool enabled() const;
  bool usable() const { return visible() && enabled(); }

  bool is_input() const { return kind >= Kind::entry && kind <= Kind::option; }
  bool is_typed_into() const { return kind >= Kind::entry && kind <= Kind::text_box; }
  bool is_container() const { return kind <= Kind::tab; }
  bool takes_focus() const { return is_input() || kind == Kind::button || kind == Kind::list; }
  // The text without its accelerator mark.
  std::string caption() const;

  Kind kind = Kind::stack;
  std::string name;
  std::string text;  // prompt or caption; "&" marks the accelerator
  Variable variable;
  Picture picture;
  std::vector<Choice> choices;
  std::vector<Control> children;
  const ZoomedPage* page = nullptr;
  const List* served = nullptr;

  std::string status_text;
  std::string tooltip;
  std::string drag_id;
  Icon icon = Icon::none;
  Role role = Role::plain;
  int lowest = 0;  // the range of a spin box
  int highest = 0;
  int share = 1;
  int height = 15;
  bool monospaced = false;
  bool searches = false;

  bool hidden = false;
  bool disabled = false;
  bool required = false;
  bool read_only = false;
  Restriction restriction = Restriction::none;

  Handler handler;
  Handler change_handler;
  Predicate shown_test;
  Predicate enabled_test;
  Predicate required_test;

  // Kept by the window manager. A Screen reads these and never the variable, which may be another thread's.
  std::string value;        // as shown; "1" or "0" for a check
  std::string whole_value;  // of a display that shows only part of its text, ending in "…"; else empty
  Value value_seen;         // by the change handler
  ListContent content;
  Control* front = nullptr;  // of a sheet
  Control* parent = nullptr;
  List* list = nullptr;

 private:
  template <class T>
  Control set(T& member, T wanted) {
    member = std::move(wanted);
    return std::move(*this);
  }
};

class Window {
 public:
  // Tabs that stand side by side outside a sheet get one.
  Window(std::string caption, std::vector<Control> content);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // In window order, containers included.
  const std::vector<Control*>& controls() const { return controls_; }
  Control& root() { return root_; }
  const Control& root() const { return root_; }

  // By name, in any letter case.
  Control* find(std::string_view name) const;
  Control* find(Role role) const;

  std::string title;
  std::string action;  // second zone of the status bar
  bool topmost = false;
  bool maximized = false;
  bool timer = false;          // the window gets timer events while the user does nothing
  bool interruptible = false;  // its cancel button works during a long process
  Control* focus = nullptr;
  bool focus_moved = false;  // by the window, not the user; the Screen follows and clears it

 private:
  void adopt(Control& control);

  Control root_;
  std::vector<Control*> controls_;
};

// Whether the control is on the front tab of every sheet around it.
bool is_in_front(const Control& control);

// What the user is told of a text that doesn't fit.
std::string no_room_message(std::size_t room);

}  // namespace quor
