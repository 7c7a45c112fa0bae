/*
 * Builds the page that the reports share and the line that describes it in a list file.
 * page_frame() starts from the logo, the common header and the report's body, adds the report's
 * own header items, and turns the paper last, since turn() adjusts the areas already set. What the
 * header shows is fixed when the frame is built, except for the page number, which is asked anew.
 */
#include "frame/report_frame.h"

#include <array>

#include "platform/suite/host_values.h"
#include "platform/system/paths.h"
#include "platform/ui/screen.h"

namespace quor {
namespace {

constexpr Area header_area{.left = 365, .top = 240, .width = 7813};
// Placed relative to the header, here at 417, 282, so it moves along when the header's corner
// changes.
constexpr Area logo_area{header_area.left + 52, header_area.top + 42, 740, 573};
constexpr Size logo_pixels{148, 115};  // 200 to the inch: every page carries its own copy

// Three rising bars on a blue field.
Bitmap built_in_logo() {
  constexpr std::array<std::string_view, 7> rows = {
      ".........",  //
      "......#..",  //
      "......#..",  //
      "....#.#..",  //
      "..#.#.#..",  //
      "..#.#.#..",  //
      ".........",
  };
  // The grid of 9 by 7 cells becomes 36 by 28 pixels.
  constexpr int scale = 4;  // so that a viewer which smooths images keeps the edges
  Bitmap logo{{static_cast<int>(rows[0].size()) * scale, static_cast<int>(rows.size()) * scale}};
  for (int y = 0; y < logo.size.height; ++y) {
    // Pixels go in row by row, from the top. The division repeats each cell: x from 8 to 11 reads
    // column 2.
    for (int x = 0; x < logo.size.width; ++x)
      logo.pixels.push_back(rows[y / scale][x / scale] == '#' ? 0xFFFFFF : 0x1F4E79);
  }
  return logo;
}

// A file that is missing, or that gives no image, falls back to the built-in logo, so a page is
// never without one.
Bitmap logo_from(std::string_view file) {
  const auto own = file_exists(file) ? screen().read_image(file, logo_pixels) : std::nullopt;
  return own.value_or(built_in_logo());
}

// The closure keeps its own copy, so the header doesn't change when the host value does during the
// run.
Variable constant(const Value& value) {
  return Variable::computed([value] { return value; });
}

std::vector<BandItem> shared_items(const char* title, const ReportStamp& stamp) {
  const Variable page = Variable::computed([number = stamp.page_number] {
    // Fills the number up to four places: 7 gets three blanks, 1234 none. The min() keeps the
    // unsigned subtraction from wrapping at five digits.
    const std::string digits = concat(number());
    return concat("Pagina ", padded("", 4 - std::min<std::size_t>(digits.size(), 4)), digits);
  });
  return {
      {885, 21, constant(vord::glo.empresa), "@s100"},
      {6365, 21, page, {}},
      {885, 198, "Sistema - Velkoran"},
      {3521, 198, title},
      {6323, 198, "Fecha :"},
      {6760, 198, constant(stamp.started.day), "@d6"},
      {885, 365, constant(stamp.proceso), "@s16"},
      {2010, 365, constant(vord::glo.usuario), "@s12"},
      {3844, 365, "Definicion"},
      {6385, 365, "Hora :"},
      {6760, 365, constant(stamp.started.time), "@t4"},
  };
}

// The margins stay as they are.
void turn(PageFrame& frame) {
  // What the paper gains in width it loses in height. The header only widens; the body also gets
  // shorter, so that it still ends above the lower margin.
  const int difference = letter.height - letter.width;
  frame.blank.paper = letter_landscape;
  frame.header_area.width += difference;
  frame.body.width += difference;
  frame.body.height -= difference;
}

}  // namespace

PageFrame page_frame(const ReportLook& look, const ReportStamp& stamp, const OutputSettings& output) {
  PageFrame frame{.blank = {.images = {{logo_area, logo_from(output.logo)}}},
                  .header_area = header_area,
                  .header = {.items = shared_items(look.title, stamp)},
                  .body = look.body};
  std::ranges::copy(look.header_items, std::back_inserter(frame.header.items));
  if (output.slcfont) frame.blank.font = output.font;
  if (output.landscape) turn(frame);
  return frame;
}

std::string layout_line(const ReportLook& look) {
  // The body is the one for upright paper, also when the run itself prints landscape.
  const auto [left, top, width, height] = look.body;
  return concat("#REPORT,AT(", left, ',', top, ',', width, ',', height, "),PAPER(PAPER:LETTER)#DETAIL,",
                look.detail_band);
}

}  // namespace quor
