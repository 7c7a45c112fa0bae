/*
 * Translates a script action into the next event that a user would cause in the window. The
 * control is found and checked first; if it lies behind a tab, that tab is pressed, and if a
 * wanted row isn't at hand, the list is scrolled. Such steps leave the action unfinished, so the
 * caller has to pass it again until a gesture ends it. What the window can't take is thrown
 * through Action::fail.
 */
#include "platform/ui/scripted/script_gestures.h"

namespace quor {
namespace {

using enum Event::Type;

bool is_pressable(const Control& control) { return control.kind == Kind::button || control.kind == Kind::tab; }

// Of several with one text, the first that a user could reach most easily.
Control* by_visible_text(const Window& window, std::string_view text) {
  // Gives 0 for an unusable control, 1 for a usable one and 2 for one also in front. An unusable
  // match can still be the result, which lets target_of say that it is hidden or disabled instead
  // of missing.
  const auto reach = [](const Control* control) { return control->usable() ? 1 + int{is_in_front(*control)} : 0; };
  const std::string wanted = replace_all(trim(text), "&", "");
  Control* best = nullptr;
  for (Control* control : window.controls()) {
    if (!is_pressable(*control) || !same_name(control->caption(), wanted)) continue;
    // The strict comparison keeps the first of equals.
    if (best == nullptr || reach(control) > reach(best)) best = control;
  }
  return best;
}

Control& target_of(const Window& window, const Action& action) {
  const bool presses = action.verb == "press";
  // A press takes all of its arguments, since a caption may hold spaces. The other verbs name the
  // control in the first word and leave the rest for the text, row or column.
  const std::string_view name = presses ? trim(action.arguments) : action.first();
  Control* control = name.empty() ? nullptr : window.find(name);
  if (control == nullptr && presses) control = by_visible_text(window, name);
  if (control == nullptr) action.fail(concat("la ventana «", window.title, "» no tiene el control ", name));
  if (!control->visible()) action.fail(concat(name, " está oculto"));
  if (!control->enabled()) action.fail(concat(name, " está deshabilitado"));

  const bool takes_verb = action.verb == "type" ? control->is_input() : control->kind == Kind::list;
  if (!(presses ? is_pressable(*control) : takes_verb)) action.fail(concat(name, " no admite «", action.verb, "»"));
  return *control;
}

// Climbs to the root and overwrites the result on the way, so the outermost tab wins. With two
// nested tabs behind others, the outer one is pressed first and the inner one on the next pass.
// The search starts at the parent, so a tab that is itself the target doesn't count.
Control* outermost_tab_behind(const Control& control) {
  Control* behind = nullptr;
  for (Control* outer = control.parent; outer != nullptr; outer = outer->parent) {
    if (outer->kind == Kind::tab && outer->parent->front != outer) behind = outer;
  }
  return behind;
}

std::string text_typed(const Control& control, const Action& action) {
  const std::string_view text = action.rest();
  if (control.is_typed_into()) return control.picture.admit(text);
  if (control.kind == Kind::check) {
    if (clip(text) != "1" && clip(text) != "0") action.fail(concat(control.name, " solo admite 1 o 0"));
    return std::string(clip(text));
  }
  // Tries the texts of all choices before their values, so a word that is one choice's text and
  // another's value picks the former. The event carries the text in both cases.
  for (const auto member : {&Choice::text, &Choice::value}) {
    const auto item =
        std::ranges::find_if(control.choices, [&](const Choice& choice) { return same_name(choice.*member, text); });
    if (item != control.choices.end()) return item->text;
  }
  action.fail(concat(control.name, " no ofrece «", text, "»"));
}

// Looks for the first row with a cell equal to the text, after scrolling back until no rows come
// before those at hand. `searched` outlives the call: if 50 rows had no match and more were asked
// for, the search goes on at index 50.
Gesture towards_row(Control& list, const Action& action, std::size_t& searched) {
  const ListContent& content = list.content;
  if (content.more_before) return {{more_before, &list}, false};
  for (; searched < content.rows.size(); ++searched) {
    if (std::ranges::count(content.rows[searched], clip(action.rest())) == 0) continue;
    // Hands over the row's index and resets the counter, so that the next search starts at the
    // top.
    return {{selected, &list, "", static_cast<int>(std::exchange(searched, 0))}};
  }
  if (content.more_after) return {{more_after, &list}, false};
  action.fail(concat(list.name, " no tiene una fila con «", action.rest(), "»"));
}

Event column_click(Control& list, const Action& action) {
  const std::vector<Heading>& headings = list.content.headings;
  const auto heading =
      std::ranges::find_if(headings, [&](const Heading& one) { return same_name(one.title, action.rest()); });
  if (heading == headings.end()) action.fail(concat(list.name, " no tiene la columna «", action.rest(), "»"));
  return {action.verb == "heading" ? heading_clicked : first_row_clicked, &list, "",
          static_cast<int>(heading - headings.begin())};
}

Event key_event(const Window& window, const Action& action) {
  const std::string name = lower(trim(action.arguments));
  Control* const focus = window.focus;
  const bool in_list = focus != nullptr && focus->kind == Kind::list;
  // Arrows in a list become a selection that stops at the ends: with 3 rows and row 2 selected,
  // "down" gives 2 and "up" gives 1. An empty list gives row 0, because `last` is kept from being
  // -1, a bound below 0 that std::clamp doesn't allow.
  if (in_list && (name == "up" || name == "down")) {
    const int last = std::max(0, static_cast<int>(focus->content.rows.size()) - 1);
    return {selected, focus, "", std::clamp(focus->content.selected + (name == "up" ? -1 : 1), 0, last)};
  }
  // A single character passes as a key only while a list has the focus; for other controls the
  // script has to use "type".
  if (name.empty() || (length(name) == 1 && !in_list)) action.fail("para escribir en un control se usa «type»");
  return {key, focus, name};
}

}  // namespace

Gesture next_gesture(const Window& window, const Action& action, std::size_t& rows_searched) {
  const std::string& verb = action.verb;
  // Handled before target_of, because a key names no control: it goes to the one with the focus.
  if (verb == "key") return {key_event(window, action)};
  const bool clicks_column = verb == "heading" || verb == "shift";
  if (!clicks_column && verb != "type" && verb != "press" && verb != "row" && verb != "double") {
    action.fail(concat("aquí no cabe «", verb, "»: está abierta la ventana «", window.title, "»"));
  }

  Control& control = target_of(window, action);
  // Comes before the verb is worked out, so text, rows and columns are looked at only once the
  // control's tabs are in front.
  if (Control* tab = outermost_tab_behind(control)) return {{pressed, tab}, false};
  if (verb == "type") return {{accepted, &control, text_typed(control, action)}};
  if (clicks_column) return {column_click(control, action)};
  if (verb == "row") return towards_row(control, action, rows_searched);
  return {{verb == "press" ? pressed : activated, &control}};
}

}  // namespace quor
