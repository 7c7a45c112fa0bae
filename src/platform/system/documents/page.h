// A page is a list of placed texts and images. Positions and sizes are in thousandths of an inch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

inline constexpr int units_per_inch = 1000;
inline constexpr int points_per_inch = 72;

struct Size {
  bool operator==(const Size&) const = default;

  int width = 0;
  int height = 0;
};

inline constexpr Size letter{8500, 11000};
inline constexpr Size letter_landscape{11000, 8500};

struct Area {
  bool operator==(const Area&) const = default;
  int right() const { return left + width; }
  int bottom() const { return top + height; }

  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A style is a weight plus any of the other flags.
namespace font_style {
inline constexpr int regular = 400;
inline constexpr int bold = 700;
inline constexpr int weight_mask = 0x07FF;
inline constexpr int italic = 0x1000;
}  // namespace font_style

struct Font {
  bool operator==(const Font&) const = default;
  int height() const { return size * units_per_inch / points_per_inch; }
  int line_height() const { return height() * 5 / 4; }
  bool is_bold() const { return (style & font_style::weight_mask) >= font_style::bold; }
  // As many whole letters as fit in `width`: not every program that opens a page clips its texts.
  std::string_view fit(std::string_view text, int width) const;

  std::string typeface = "Arial";
  int size = 8;   // points
  int color = 0;  // 0xBBGGRR
  int style = font_style::regular;
};

struct Bitmap {
  bool operator==(const Bitmap&) const = default;

  Size size;                          // in pixels
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row from the top
};

// One line, which starts at its area's top left corner and never leaves the area.
struct PlacedText {
  bool operator==(const PlacedText&) const = default;

  Area area;
  std::string text;
};

struct PlacedImage {
  bool operator==(const PlacedImage&) const = default;

  Area area;
  Bitmap bitmap;
};

struct Page {
  bool operator==(const Page&) const = default;

  Size paper = letter;
  Font font;
  std::vector<PlacedText> texts;
  std::vector<PlacedImage> images;
};

}  // namespace quor
