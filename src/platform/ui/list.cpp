/*
 * Keeps the part common to lists: the highlight, the keys and the popup menu of offered buttons.
 * The contents live in the Control, which the window attaches, so content() can't be used before
 * that. A selection goes through select(), which ends in the derived class's fill_buffer().
 */
#include "platform/ui/list.h"

namespace quor {

List::List(WindowManager& owner) : owner_(owner) { owner.lists_.push_back(this); }

Control List::make_control(std::string name) { return {.kind = Kind::list, .name = std::move(name), .list = this}; }

void List::show(std::vector<Heading> headings, std::vector<ListContent::Row> rows, int selected,
                std::vector<RowLook> looks) {
  ListContent& shown = content();
  // The revision rises only when something differs, so a refresh that finds the same rows leaves
  // it alone.
  if (headings != shown.headings || rows != shown.rows || looks != shown.looks) {
    shown.headings = std::move(headings);
    shown.rows = std::move(rows);
    shown.looks = std::move(looks);
    ++shown.revision;
  }
  select(selected);
}

void List::select(int row) {
  // Any index is accepted: in a list of 10, both 10 and 50 select row 9. An empty list has -1.
  content().selected = empty() ? -1 : std::clamp(row, 0, size() - 1);
  fill_buffer();
}

void List::highlight(int row) {
  select(row);
  if (on_select_) on_select_();
}

void List::offer(std::string button, std::string key) { offers_.push_back({std::move(button), std::move(key)}); }

void List::take(const Event& event) {
  if (event.type == Event::Type::activated) take_key("enter");
  if (event.type == Event::Type::dragged_to_start) take_key("home");
  if (event.type == Event::Type::dragged_to_end) take_key("end");
  if (event.type == Event::Type::selected) highlight(event.row);
}

bool List::take_key(std::string_view key) {
  if (key == "menu") {
    if (has_popup_) choose_from_popup();
    return true;
  }
  if (key == "home" || key == "end") {
    highlight(key == "home" ? 0 : size());
    return true;
  }
  // Comes before the offers, so with an on_activate_ action no button gets Enter, even while the
  // list is empty.
  if (key == "enter" && on_activate_) {
    fill_buffer();
    if (!empty()) on_activate_();
    return true;
  }
  for (const Offer& offer : offers_) {
    Control& button = owner_.control(offer.button);
    // A button that can't be used is passed over, so another offered on the same key gets its
    // turn.
    if (offer.key != key || !button.usable()) continue;
    owner_.press(button);
    return true;
  }
  return false;
}

void List::choose_from_popup() {
  std::vector<Control*> buttons;
  std::vector<MenuItem> items;
  for (const Offer& offer : offers_) {
    Control& button = owner_.control(offer.button);
    if (!button.usable() || !button.handler) continue;
    buttons.push_back(&button);
    items.emplace_back(button.caption(), button.icon);
  }
  if (items.empty()) return;
  if (const auto item = popup(items)) {
    // The menu gives back a text, and its index in items is also that of the button. Captions must
    // differ, as the first match is pressed.
    owner_.press(*buttons.at(std::ranges::find(items, *item, &MenuItem::text) - items.begin()));
  }
}

std::string cell_text(const Picture& picture, const Value& value) {
  std::string text = picture.format(value);
  // Carriage returns go first, so that "a", CR LF, "b" becomes "a b" with one space.
  std::erase(text, '\r');
  std::ranges::replace_if(text, [](char byte) { return byte == '\n' || byte == '\t'; }, ' ');
  return std::string(clip(text));
}

}  // namespace quor
