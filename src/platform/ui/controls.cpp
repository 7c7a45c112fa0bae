/*
 * Builds the tree of Control values that describes a window's layout, without touching a window or
 * the screen. Containers go through container(), which takes over its children, and controls that
 * show or edit a value go through bound(), which ties them to a Variable. Buttons start from
 * button(), and the special ones add a role or an icon to it. Controls are moved into their
 * parents, so an address taken while the tree is being built doesn't hold afterwards.
 */
#include "platform/ui/controls.h"

namespace quor {
namespace {

Control container(Kind kind, std::string title, std::vector<Control> controls) {
  return {.kind = kind, .text = std::move(title), .children = std::move(controls)};
}

// Serves the kinds that differ in nothing but the parts they use: those without a picture or
// choices leave the defaults. Designated initializers must keep the order in which Control
// declares its members.
Control bound(Kind kind, std::string text, Variable variable, Picture picture = {}, std::vector<Choice> items = {}) {
  return {.kind = kind,
          .text = std::move(text),
          .variable = std::move(variable),
          .picture = picture,
          .choices = std::move(items)};
}

}  // namespace

Control stack(std::vector<Control> controls) { return container(Kind::stack, "", std::move(controls)); }
Control row(std::vector<Control> controls) { return container(Kind::row, "", std::move(controls)); }
Control sheet(std::vector<Control> tabs) { return container(Kind::sheet, "", std::move(tabs)); }
Control spacer() { return {.kind = Kind::spacer}; }

Control button_column(std::vector<Control> buttons) {
  Control column = stack({}).stretch(0);
  for (Control& item : buttons) {
    // Only the row's children go on, in their place: A, a row of B and C, then D give A, B, C, D.
    // A row inside that row stays whole.
    if (item.kind == Kind::row) {
      std::ranges::move(item.children, std::back_inserter(column.children));
    } else {
      column.children.push_back(std::move(item));
    }
  }
  return column;
}

Control group(std::string title, std::vector<Control> controls) {
  return container(Kind::group, std::move(title), std::move(controls));
}

Control tab(std::string title, std::vector<Control> controls) {
  return container(Kind::tab, std::move(title), std::move(controls));
}

Control label(std::string text) { return {.kind = Kind::label, .text = std::move(text)}; }

Control display(std::string prompt, Variable variable, Picture picture) {
  return bound(Kind::display, std::move(prompt), std::move(variable), picture);
}

Control progress(Variable variable) { return bound(Kind::progress, "", std::move(variable)); }

Control page_view(std::string name, const ZoomedPage& page) {
  return {.kind = Kind::page, .name = std::move(name), .page = &page};
}

Control entry(std::string prompt, Variable variable, Picture picture) {
  return bound(Kind::entry, std::move(prompt), std::move(variable), picture);
}

Control spin(std::string prompt, Variable variable, int lowest, int highest) {
  // The picture has as many digits as the highest value is long: 100 gives "@n3". The lowest value
  // doesn't count, so it shouldn't need more characters.
  const Picture digits = concat("@n", std::to_string(highest).size()).c_str();
  Control control = bound(Kind::spin, std::move(prompt), std::move(variable), digits);
  control.lowest = lowest;
  control.highest = highest;
  return control;
}

Control text_box(std::string prompt, Variable variable, Picture picture) {
  return bound(Kind::text_box, std::move(prompt), std::move(variable), picture);
}

Control check(std::string text, Variable variable) { return bound(Kind::check, std::move(text), std::move(variable)); }

Control drop_list(std::string prompt, Variable variable, std::vector<Choice> items) {
  return bound(Kind::drop_list, std::move(prompt), std::move(variable), {}, std::move(items));
}

Control option(std::string title, Variable variable, std::vector<Choice> items) {
  return bound(Kind::option, std::move(title), std::move(variable), {}, std::move(items));
}

std::vector<Choice> choices(std::string_view items) {
  const std::vector<std::string> texts = split(items, "|");
  // Each text makes one Choice, in the order written.
  return {texts.begin(), texts.end()};
}

Control button(std::string text, std::string name, Handler action) {
  return {.kind = Kind::button, .name = std::move(name), .text = std::move(text), .handler = std::move(action)};
}

Control lookup_button(std::string name, Handler action) {
  return button("...", std::move(name), std::move(action)).as(Role::lookup);
}

Control cancel_button(std::string text, std::string name) {
  // The handler is left empty, as the role tells what the button does. A list's popup menu leaves
  // out buttons without a handler.
  return button(std::move(text), std::move(name), {}).as(Role::cancel).with(Icon::cancel);
}

// Keeps the cancel role, so closing this way counts as cancelling; just the text and the icon
// change.
Control close_button(std::string name) { return cancel_button("Salir", std::move(name)).with(Icon::exit); }

}  // namespace quor
