#include "platform/system/documents/metafile.h"

#include <algorithm>
#include <cmath>

#include "platform/system/encoding.h"
#include "platform/system/text.h"

namespace quor {
namespace {

enum class Record : std::uint16_t {
  end = 0,
  background_mode = 0x0102,
  map_mode = 0x0103,
  select_object = 0x012D,
  text_color = 0x0209,
  window_origin = 0x020B,
  window_extent = 0x020C,
  create_font = 0x02FB,
  fill = 0x061D,
  text = 0x0A32,
  bitmap = 0x0F43,
};

constexpr std::string_view placeable_key = "\xD7\xCD\xC6\x9A";
constexpr std::size_t placeable_header_size = 22;
constexpr std::size_t header_size = 18;
constexpr std::size_t record_header_size = 6;
constexpr std::size_t bitmap_header_size = 40;
constexpr std::size_t typeface_size = 32;

constexpr int transparent = 1;
constexpr int anisotropic = 8;
constexpr int clipped = 4;
constexpr int whiteness = 0x00FF0062;
constexpr int source_copy = 0x00CC0020;

// Numbers are little-endian, of so many bytes each.
template <std::size_t bytes>
std::string packed(std::integral auto... numbers) {
  std::string out;
  for (const std::uint64_t number : {static_cast<std::uint64_t>(numbers)...}) {
    for (std::size_t at = 0; at < bytes; ++at) out += static_cast<char>(number >> (8 * at));
  }
  return out;
}
std::string words(auto... numbers) { return packed<2>(numbers...); }
std::string longs(auto... numbers) { return packed<4>(numbers...); }

// Past its end it gives zeros, and is no longer good.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool good() const { return good_; }

  std::string_view take(std::size_t size) {
    good_ = good_ && size <= rest_.size();
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::uint32_t number(std::size_t size) {
    std::uint32_t value = 0;
    for (int shift = 0; const unsigned char byte : take(size)) value |= std::uint32_t{byte} << (8 * shift++);
    return value;
  }

  int word() { return static_cast<std::int16_t>(number(2)); }

 private:
  std::string_view rest_;
  bool good_ = true;
};

// A row of three-byte pixels is filled up to a multiple of four bytes.
std::size_t row_padding(int width) { return static_cast<std::size_t>(width) % 4; }

std::string font_record(const Font& font) {
  std::string typeface = to_windows_1252(left(font.typeface, typeface_size - 1));
  typeface.resize(typeface_size);
  return words(-font.height(), 0, 0, 0, font.style & font_style::weight_mask) +
         packed<1>((font.style & font_style::italic) != 0, 0, 0, 0, 0, 0, 0, 0) + typeface;
}

void read_font(Reader& in, Font& font) {
  font.size = static_cast<int>(std::lround(-1.0 * in.word() * points_per_inch / units_per_inch));
  in.take(6);
  font.style = in.word();
  if (in.number(1) != 0) font.style |= font_style::italic;
  in.take(7);
  font.typeface = decode(before_nul(in.take(typeface_size)));
}

std::string text_record(const PlacedText& placed) {
  const Area& area = placed.area;
  const std::string text = to_windows_1252(placed.text);
  return words(area.top, area.left, text.size(), clipped, area.left, area.top, area.right(), area.bottom()) + text;
}

PlacedText read_text(Reader& in) {
  in.take(4);
  const std::size_t size = in.number(2);
  in.take(2);
  Area area{in.word(), in.word()};
  area.width = in.word() - area.left;
  area.height = in.word() - area.top;
  return {area, decode(in.take(size))};
}

// Its rows run from the bottom up.
std::string bitmap_record(const PlacedImage& image) {
  const auto& [area, bitmap] = image;
  const auto [width, height] = bitmap.size;
  std::string out = longs(source_copy) + words(0, height, width, 0, 0, area.height, area.width, area.top, area.left) +
                    longs(bitmap_header_size, width, height) + words(1, 24) + longs(0, 0, 0, 0, 0, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) out += packed<3>(bitmap.pixels[(y * width) + x]);
    out.append(row_padding(width), '\0');
  }
  return out;
}

PlacedImage read_bitmap(Reader& in) {
  PlacedImage image;
  auto& [area, bitmap] = image;
  in.take(6);
  for (int* side : {&bitmap.size.height, &bitmap.size.width}) *side = std::max(0, in.word());
  in.take(4);
  for (int* measure : {&area.height, &area.width, &area.top, &area.left}) *measure = in.word();
  in.take(bitmap_header_size);
  for (int y = 0; y < bitmap.size.height && in.good(); ++y) {
    for (int x = 0; x < bitmap.size.width; ++x) bitmap.pixels.push_back(in.number(3));
    std::reverse(bitmap.pixels.end() - bitmap.size.width, bitmap.pixels.end());
    in.take(row_padding(bitmap.size.width));
  }
  std::ranges::reverse(bitmap.pixels);
  return image;
}

std::string placeable_header(Size paper) {
  const std::string fields = concat(placeable_key, words(0, 0, 0, paper.width, paper.height, units_per_inch, 0, 0));
  int checksum = 0;
  for (Reader in(fields); in.good();) checksum ^= in.word();
  return fields + words(checksum);
}

void read_record(Record type, Reader& in, Page& page) {
  switch (type) {
    case Record::window_extent:
      page.paper.height = in.word();
      page.paper.width = in.word();
      break;
    case Record::create_font: read_font(in, page.font); break;
    case Record::text_color: page.font.color = static_cast<int>(in.number(3)); break;
    case Record::text: page.texts.push_back(read_text(in)); break;
    case Record::bitmap: page.images.push_back(read_bitmap(in)); break;
    default: break;
  }
}

}  // namespace

std::string to_metafile(const Page& page) {
  std::string records;
  std::size_t longest = 0;
  const auto add = [&](Record type, std::string parameters) {
    if (parameters.size() % 2 != 0) parameters += '\0';
    const std::size_t size = (record_header_size + parameters.size()) / 2;  // sizes count words
    longest = std::max(longest, size);
    records.append(longs(size)).append(words(static_cast<int>(type))).append(parameters);
  };
  add(Record::map_mode, words(anisotropic));
  add(Record::window_origin, words(0, 0));
  add(Record::window_extent, words(page.paper.height, page.paper.width));
  add(Record::fill, longs(whiteness) + words(page.paper.height, page.paper.width, 0, 0));
  add(Record::background_mode, words(transparent));
  add(Record::text_color, longs(page.font.color));
  add(Record::create_font, font_record(page.font));
  add(Record::select_object, words(0));
  for (const PlacedImage& image : page.images) add(Record::bitmap, bitmap_record(image));
  for (const PlacedText& text : page.texts) add(Record::text, text_record(text));
  add(Record::end, {});

  constexpr int in_memory = 1;
  constexpr int version = 0x0300;
  constexpr int objects = 1;
  return concat(placeable_header(page.paper), words(in_memory, header_size / 2, version),
                longs((header_size + records.size()) / 2), words(objects), longs(longest), words(0), records);
}

std::optional<Page> from_metafile(std::string_view bytes) {
  Reader file(bytes);
  if (!file.take(placeable_header_size + header_size).starts_with(placeable_key)) return std::nullopt;
  for (Page page;;) {
    const std::size_t size = std::size_t{file.number(4)} * 2;
    const auto type = static_cast<Record>(file.number(2));
    if (size < record_header_size) return std::nullopt;
    Reader parameters(file.take(size - record_header_size));
    read_record(type, parameters, page);
    if (!file.good() || !parameters.good()) return std::nullopt;
    if (type == Record::end) return page;
  }
}

}  // namespace quor
