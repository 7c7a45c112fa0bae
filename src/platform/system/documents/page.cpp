/*
 * Estimates from a table of letter widths how much of a text fits in a given width, so no font has
 * to be measured. Font::fit() spends that width one character at a time and cuts before the first
 * that overruns it.
 */
#include "platform/system/documents/page.h"

#include <array>

#include "platform/system/encoding.h"
#include "platform/system/text.h"

namespace quor {
namespace {

// Widths are in thousandths of the type's size. These are Arial's, from the blank to "~"; other faces come close.
constexpr std::array<std::int16_t, 95> ascii_widths = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584};
constexpr int accented_small_width = 556;
constexpr int other_width = 778;
constexpr int fixed_width = 600;
constexpr int bold_extra = 50;

int proportional_width(char32_t character) {
  if (character >= U' ' && character <= U'~') return ascii_widths.at(character - U' ');
  return character >= U'à' && character <= U'ÿ' ? accented_small_width : other_width;
}

}  // namespace

std::string_view Font::fit(std::string_view text, int width) const {
  const bool fixed_pitch = typeface.starts_with("Courier");
  const int extra = is_bold() ? bold_extra : 0;
  // The room left, in thousandths of the type's size: at 8 points height() is 111, so an inch
  // gives 1000 * 1000 / 111 = 9009, enough for 13 capital A of 667 but not for 14.
  int room = width * 1000 / std::max(1, height());
  for (std::size_t fitting = 0; const char32_t character : code_points(text)) {
    room -= fixed_pitch ? fixed_width : proportional_width(character) + extra;
    if (room < 0) return clip(left(text, fitting));
    ++fitting;
  }
  return text;
}

}  // namespace quor
