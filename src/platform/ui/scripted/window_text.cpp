/*
 * Renders a window as lines for a transcript. describe goes through the controls in the window's
 * order, leaves out those that are invisible or have nothing to say, and gives each of the others
 * a line with its flags at the end. The rows of a list and the texts of a page follow below that
 * line, indented further. The window's status text, when there is one, comes last.
 */
#include "platform/ui/scripted/window_text.h"

#include <array>
#include <cstdio>

namespace quor {
namespace {

constexpr int most_rows = 50;

std::string flags_of(const Control& control) {
  std::string flags;
  // Reads the parent without a check, so a tab must have one.
  if (control.kind == Kind::tab && control.parent->front == &control) flags += " [front]";
  if (!control.enabled()) flags += " [disabled]";
  if (control.required) flags += " [required]";
  if (control.read_only) flags += " [read-only]";
  return flags;
}

std::string line_of(const Control& control) {
  std::vector<std::string> words;
  if (control.kind == Kind::tab) words.emplace_back("tab");
  if (!control.name.empty()) words.push_back(control.name);
  if (!control.text.empty()) words.push_back(concat('"', control.text, '"'));
  // A lone "=" tells a variable that is empty from a control that has none.
  if (control.variable) words.push_back(control.value.empty() ? "=" : "= " + on_one_line(control.value));
  if (!control.choices.empty()) {
    std::vector<std::string> items(control.choices.size());
    std::ranges::transform(control.choices, items.begin(), &Choice::text);
    words.push_back(concat('{', join(items, "|"), '}'));
  }
  return "  " + join(words, " ") + flags_of(control);
}

// A row of a tree is indented by its level, and one with a colour of its own ends in it: "[#0000ff]".
std::string row_text(const ListContent& content, int at) {
  // `looks` is either empty or has an entry for each row printed.
  const RowLook look = content.looks.empty() ? RowLook{} : content.looks[at];
  // Levels 0 and 1 aren't indented; level 3 gets 4 spaces.
  const std::string text = padded("", 2 * std::max(look.level - 1, 0)) + join(content.rows[at], " | ");
  // Zeroed, so a row without a colour adds an empty string. Even eight hex digits take 13
  // characters with the final null, which fits in 16.
  std::array<char, 16> colour{};
  if (look.text) std::snprintf(colour.data(), colour.size(), " [#%06x]", *look.text);
  return text + colour.data();
}

void append_rows(std::vector<std::string>& lines, const ListContent& content) {
  std::vector<std::string> titles(content.headings.size());
  std::ranges::transform(content.headings, titles.begin(), &Heading::title);
  lines.emplace_back(clip("      " + join(titles, " | ")));

  // Starts at the top unless the selected row lies beyond the first 50: with row 49 selected it
  // prints rows 0 to 49, with row 50 it prints 50 to 99.
  const int first = content.selected < most_rows ? 0 : content.selected;
  const int end = std::min(first + most_rows, static_cast<int>(content.rows.size()));
  for (int at = first; at < end; ++at) {
    lines.emplace_back(clip((at == content.selected ? "    * " : "      ") + row_text(content, at)));
  }
}

void append_texts(std::vector<std::string>& lines, const Page& page) {
  for (std::optional<int> top; const auto& [area, text] : page.texts) {
    // Joins neighbouring texts that have the same top, so the texts of one line must follow each
    // other in the page. `top` is empty at first, so the first text always opens a line and isn't
    // added to that of the control.
    if (std::exchange(top, area.top) == area.top) {
      lines.back() += " | " + text;
    } else {
      lines.push_back("      " + text);
    }
  }
}

}  // namespace

std::vector<std::string> describe(const Window& window) {
  std::vector<std::string> lines = {"show " + window.title};
  for (const Control* control : window.controls()) {
    // Kinds from list onwards are shown even without text or variable, so this depends on the
    // order of the enumerators in Kind.
    const bool says_nothing = control->text.empty() && !control->variable && control->kind < Kind::list;
    if (says_nothing || !control->visible()) continue;
    lines.push_back(line_of(*control));
    if (control->kind == Kind::list) append_rows(lines, control->content);
    if (control->kind == Kind::page) append_texts(lines, control->page->page);
  }
  if (!window.action.empty()) lines.push_back("  status " + window.action);
  return lines;
}

// The pair goes first: replacing "\n" alone would leave the carriage return behind.
std::string on_one_line(std::string_view text) { return replace_all(replace_all(text, crlf, "|"), "\n", "|"); }

}  // namespace quor
