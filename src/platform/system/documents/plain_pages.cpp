/*
 * Turns lines into fixed pitch pages: it measures the widest line, picks the first format that
 * holds it, breaks what is longer, then fills page after page under a repeated head. Measuring and
 * breaking both expand the tabs first, so they agree on lengths. A page has to be added to the
 * printout before the next is begun, since its number comes from the count so far.
 */
#include "platform/system/documents/plain_pages.h"

#include <array>

#include "platform/system/text.h"

namespace quor {
namespace {

constexpr int margin = 500;
constexpr std::size_t tab_width = 8;

struct Format {
  Font font() const { return {"Courier New", points}; }
  // A character is three fifths of the type's size wide.
  std::size_t columns() const { return (paper.width - 2 * margin) * 5 / (3 * (font().height() + 1)); }
  std::size_t rows() const { return (paper.height - 2 * margin) / font().line_height(); }

  Size paper;
  int points;
};

// Tried from first to last, so the order is the preference. They hold 99, 132, 170, 198 and 238
// columns; in the first, 9 points are 125 units high and 7500 * 5 / (3 * 126) = 99.
constexpr std::array<Format, 5> formats = {
    {{letter, 9}, {letter_landscape, 9}, {letter_landscape, 7}, {letter_landscape, 6}, {letter_landscape, 5}}};

std::string without_tabs(std::string_view line) {
  std::string text;
  for (const char byte : clip(line)) {
    if (byte == '\t') {
      // Up to the next multiple of 8, counted in characters: after 3 characters a tab becomes 5
      // blanks, after 8 it becomes 8.
      text.append(tab_width - (length(text) % tab_width), ' ');
    } else {
      // Where char is signed, the bytes of characters beyond ASCII are negative and must not be
      // taken for controls.
      text += byte >= 0 && byte < ' ' ? ' ' : byte;
    }
  }
  return text;
}

std::size_t widest(const std::vector<std::string>& lines) {
  std::size_t most = 0;
  for (const std::string& line : lines) most = std::max(most, length(without_tabs(line)));
  return most;
}

// When no type is small enough, the lines are broken anyway, and a readable one serves better.
Format format_for(std::size_t columns) {
  const auto* const fitting = std::ranges::find_if(formats, [&](Format format) { return format.columns() >= columns; });
  return fitting != formats.end() ? *fitting : Format{letter_landscape, 7};
}

std::vector<std::string> broken(const std::vector<std::string>& lines, std::size_t columns) {
  std::vector<std::string> pieces;
  for (const std::string& line : lines) {
    const std::string text = without_tabs(line);
    std::string_view rest = text;
    // The body runs once even for an empty line, which so keeps its row on the page.
    do {
      rest.remove_prefix(pieces.emplace_back(left(rest, columns)).size());
    } while (!rest.empty());
  }
  return pieces;
}

Page page_of(const std::vector<std::string>& rows, const Format& format) {
  Page page{format.paper, format.font()};
  Area area{margin, margin, format.paper.width - margin, page.font.line_height()};
  for (const std::string& row : rows) {
    if (!blank(row)) page.texts.push_back({area, row});
    area.top = area.bottom();
  }
  return page;
}

std::string title_line(const Printout& printout, std::size_t columns) {
  const std::string number = concat("  Página ", printout.pages() + 1);
  const std::size_t room = columns - length(number);
  return padded(left(printout.title(), room), room) + number;
}

}  // namespace

void add_plain_pages(Printout& printout, const std::vector<std::string>& lines,
                     const std::vector<std::string>& headings) {
  const Format format = format_for(std::max(widest(lines), widest(headings)));
  const std::vector<std::string> head = broken(headings, format.columns());
  const std::vector<std::string> body = broken(lines, format.columns());
  for (auto next = body.begin(); next != body.end();) {
    std::vector<std::string> rows = {title_line(printout, format.columns()), ""};
    rows.insert(rows.end(), head.begin(), head.end());
    // The head gets at most half the rows, which leaves room for the body on each page; without
    // that, long headings would keep the loop from ending.
    rows.resize(std::min(rows.size(), format.rows() / 2));
    while (rows.size() < format.rows() && next != body.end()) rows.push_back(*next++);
    printout.add(page_of(rows, format));
  }
}

}  // namespace quor
