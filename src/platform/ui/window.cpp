/*
 * Turns the nested controls of a layout into a linked tree plus a flat list in window order, and
 * answers whether a control shows, works or lies on a front tab. The constructor runs adopt()
 * once, which sets each parent link and list entry to the address of an element inside a children
 * vector. Adding or removing children afterwards would leave those pointers dangling. Visibility
 * and enabling are worked out from the parent links at each call, so a change to a container
 * counts at once.
 */
#include "platform/ui/window.h"

namespace quor {
namespace {

bool shows_itself(const Control& control) { return !control.hidden && control.restriction != Restriction::hidden; }

// A container whose controls are all hidden would only leave a hole. A tab may be a mere heading.
bool has_something_to_show(const Control& control) {
  // An empty row, or one with nothing but spacers, gives false.
  if (!control.is_container() || control.kind == Kind::tab) return true;
  return std::ranges::any_of(control.children, [](const Control& child) {
    return child.kind != Kind::spacer && shows_itself(child) && has_something_to_show(child);
  });
}

// Tab, tab, label, tab becomes a sheet of two tabs, the label, and a sheet of one. Each sheet
// takes the share of its first tab.
void gather_tabs_in_sheets(std::vector<Control>& controls) {
  std::vector<Control> gathered;
  bool in_run = false;
  for (Control& control : controls) {
    const bool is_tab = control.kind == Kind::tab;
    if (is_tab && !in_run) gathered.push_back({.kind = Kind::sheet, .share = control.share});
    (is_tab ? gathered.back().children : gathered).push_back(std::move(control));
    in_run = is_tab;
  }
  controls = std::move(gathered);
}

}  // namespace

bool Control::visible() const {
  for (const Control* outer = this; outer != nullptr; outer = outer->parent) {
    if (!shows_itself(*outer)) return false;
  }
  return has_something_to_show(*this);
}

bool Control::enabled() const {
  return !disabled && restriction != Restriction::disabled && (parent == nullptr || parent->enabled());
}

std::string Control::caption() const { return replace_all(trim(text), "&", ""); }

Window::Window(std::string caption, std::vector<Control> content)
    : title(std::move(caption)), root_{.children = std::move(content)} {
  adopt(root_);
}

void Window::adopt(Control& control) {
  // This must come before the loop, because it replaces the vector whose elements are pointed to
  // below. Sheets are left out, or their tabs would be wrapped again without end.
  if (control.kind != Kind::sheet) gather_tabs_in_sheets(control.children);
  if (control.name.empty() && !control.variable.name().empty()) control.name = "?" + control.variable.name();
  for (Control& child : control.children) {
    child.parent = &control;
    controls_.push_back(&child);
    adopt(child);
  }
}

Control* Window::find(std::string_view name) const {
  // A variable may be shown in one place and edited in another; its name then means the entry.
  Control* found = nullptr;
  for (Control* control : controls_) {
    // A display gives way to the next control of that name; any other kind stays found.
    if (same_name(control->name, name) && (found == nullptr || found->kind == Kind::display)) found = control;
  }
  return found;
}

Control* Window::find(Role role) const {
  const auto found = std::ranges::find(controls_, role, &Control::role);
  return found == controls_.end() ? nullptr : *found;
}

bool is_in_front(const Control& control) {
  if (control.parent == nullptr) return true;
  return (control.kind != Kind::tab || control.parent->front == &control) && is_in_front(*control.parent);
}

std::string no_room_message(std::size_t room) { return concat("No caben más de ", room, " caracteres"); }

}  // namespace quor
