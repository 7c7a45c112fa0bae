/*
 * Builds an RTF document by appending to one string. The constructor opens the outermost group,
 * paragraphs and tables follow in the order of the calls, and bytes() adds the closing brace to a
 * copy, so more can be added afterwards. Texts pass through escaped(), which leaves plain ASCII.
 */
#include "platform/system/documents/rtf.h"

#include <numeric>

#include "platform/system/encoding.h"
#include "platform/system/text.h"

namespace quor {
namespace {

// In twentieths of a point.
constexpr int short_side = 12240;
constexpr int long_side = 15840;
constexpr int margin = 1000;

// Readers that know no Unicode take the code page's byte that follows it.
std::string outside_ascii(char32_t character) {
  const auto unit = [](char32_t code) { return concat("\\u", int{static_cast<std::int16_t>(code)}, "\\'3f"); };
  // A surrogate pair: 0xD7C0 is 0xD800 less 0x10000 >> 10, so U+1F600 gives 0xD83D and 0xDE00.
  if (character > 0xFFFF) return unit(0xD7C0 + (character >> 10U)) + unit(0xDC00 + (character & 0x3FFU));
  if (character < 0xA0 || character > 0xFF) return unit(character);
  constexpr std::string_view digits = "0123456789abcdef";
  return concat("\\'", digits[character / 16], digits[character % 16]);
}

std::string escaped(std::string_view text) {
  std::string rtf;
  for (const char32_t character : code_points(text)) {
    if (character == '\\' || character == '{' || character == '}') rtf += '\\';
    // The blank ends the control word and isn't shown. Control characters other than newline and
    // tab are dropped, carriage returns among them.
    if (character == '\n') rtf += "\\line ";
    if (character == '\t') rtf += "\\tab ";
    if (character >= 0x7F) {
      rtf += outside_ascii(character);
    } else if (character >= ' ') {
      rtf += static_cast<char>(character);
    }
  }
  return rtf;
}

}  // namespace

Rtf::Rtf(Paper paper) : paper_width_(paper == Paper::landscape ? long_side : short_side) {
  text_ = concat(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}})", crlf, "\\paperw", paper_width_,
                 "\\paperh", long_side + short_side - paper_width_, "\\margl", margin, "\\margr", margin,
                 paper == Paper::landscape ? "\\landscape\\fs16" : "\\fs20", crlf);
}

void Rtf::add_paragraph(std::string_view text) { text_ += concat("\\pard ", escaped(text), "\\par", crlf); }

void Rtf::add_table(const std::vector<Row>& rows, const std::vector<int>& widths) {
  const std::string borders = cell_borders(widths);
  for (const Row& row : rows) {
    // Compared by address, so a later row with the same texts isn't taken for the heading.
    const bool is_heading = &row == &rows.front();
    text_ += concat("\\trowd\\trgaph70", is_heading ? "\\trhdr" : "", borders, crlf);
    for (const std::string& cell : row) {
      text_ += concat("\\pard\\intbl{", is_heading ? "\\b " : "", escaped(cell), "}\\cell", crlf);
    }
    text_ += concat("\\row", crlf);
  }
  add_paragraph("");  // a document can't end in a table
}

std::string Rtf::cell_borders(const std::vector<int>& widths) const {
  const int whole = std::max(1, std::reduce(widths.begin(), widths.end()));
  std::string borders;
  // \cellx wants a cell's right edge, not its width, hence the running sum: widths 1 and 3 on
  // upright paper, 10240 across, give the edges 2560 and 10240.
  for (int so_far = 0; const int width : widths) {
    so_far += width;
    borders += concat(R"(\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx)",
                      (paper_width_ - (2 * margin)) * so_far / whole);
  }
  return borders;
}

}  // namespace quor
