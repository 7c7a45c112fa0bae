/*
 * Converts text between UTF-8 and the encodings that files come in, Windows-1252 and UTF-16 of
 * either byte order. take_character() does the UTF-8 reading for the checks and conversions,
 * append_utf8() the writing. encoding_of() chooses a decoder and an encoder from the first bytes,
 * then from the whole content. The decoders don't strip a mark: from_utf16() would turn it into
 * U+FEFF. On the way to Windows-1252 or UTF-16, an invalid byte becomes a question mark.
 */
#include "platform/system/encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quor {
namespace {

// Where Windows-1252 departs from Latin-1: bytes 0x80 to 0x9F. Unassigned bytes keep their number.
constexpr std::u32string_view high_controls = U"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
// decode() indexes this with byte - 0x80 and windows_byte() adds 0x80 to a position, so a missing
// entry would shift the ones after it.
static_assert(high_controls.size() == 32);

// Where the first byte beyond ASCII is, or the end. Eight at a time, since most text has none.
std::size_t first_high_byte(std::string_view bytes) {
  std::size_t at = 0;
  for (std::uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
    // One of the eight bytes has its top bit set. The position stays at the start of the word, and
    // the loop below finds the byte itself; it also covers the last bytes that fill no word.
    if ((word & 0x8080'8080'8080'8080U) != 0) break;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
  return at;
}

bool is_ascii(std::string_view bytes) { return first_high_byte(bytes) == bytes.size(); }

// Takes one character off the front, or one byte when it begins no valid character.
std::optional<char32_t> take_character(std::string_view& bytes) {
  const auto lead = static_cast<unsigned char>(bytes.front());
  bytes.remove_prefix(1);
  if (lead < 0x80) return lead;

  // The leading ones of the first byte tell the length: 0xC3 has two, so one byte follows. A stray
  // continuation byte gives 0 and 0xF8 gives 4, and both are refused.
  const auto tail = static_cast<std::size_t>(std::countl_one(lead) - 1);
  if (tail < 1 || tail > 3 || tail > bytes.size()) return std::nullopt;
  char32_t code = lead & (0x3FU >> tail);
  for (const unsigned char byte : bytes.substr(0, tail)) {
    // Up to here the lead alone has been consumed, so reading resumes at the byte after it.
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (byte & 0x3FU);
  }
  // The least code that needs each length. It refuses overlong forms, such as 0xC0 0x80 for 0.
  constexpr std::array<char32_t, 4> smallest = {0, 0x80, 0x800, 0x10000};
  if (code < smallest[tail] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  bytes.remove_prefix(tail);
  return code;
}

char windows_byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  const auto at = high_controls.find(code);
  return at == std::u32string_view::npos ? '?' : static_cast<char>(0x80 + at);
}

template <std::endian order>
std::string from_utf16(std::string_view bytes) {
  const auto take_unit = [&bytes]() -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    bytes.remove_prefix(2);
    return order == std::endian::little ? second << 8 | first : first << 8 | second;
  };
  std::string text;
  // An odd byte at the end is ignored.
  while (bytes.size() >= 2) {
    char32_t code = take_unit();
    // Joins a pair: 0xD83D and 0xDE00 give 0x10000 + 0xF600 = 0x1F600. A surrogate left alone at
    // the end becomes a question mark, since UTF-8 has no valid form for it.
    if (code >> 10 == 0xD800 >> 10 && bytes.size() >= 2)
      code = 0x10000 + ((code & 0x3FF) << 10 | (take_unit() & 0x3FF));
    append_utf8(text, code >> 11 == 0xD800 >> 11 ? U'?' : code);
  }
  return text;
}

template <std::endian order>
std::string to_utf16(std::string_view text) {
  std::string bytes;
  const auto add_unit = [&bytes](char32_t unit) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit);
    bytes += order == std::endian::little ? std::string{low, high} : std::string{high, low};
  };
  for (const char32_t code : code_points(text)) {
    if (code >= 0x10000) add_unit(0xD800 | (code - 0x10000) >> 10);
    add_unit(code >= 0x10000 ? 0xDC00 | (code & 0x3FF) : code);
  }
  return bytes;
}

std::string to_utf8(std::string_view text) { return std::string(text); }

}  // namespace

void append_utf8(std::string& text, char32_t code) {
  const auto tail = [](char32_t bits) { return static_cast<char>(0x80 | (bits & 0x3F)); };
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += {static_cast<char>(0xC0 | code >> 6), tail(code)};
  } else if (code < 0x10000) {
    text += {static_cast<char>(0xE0 | code >> 12), tail(code >> 6), tail(code)};
  } else {
    text += {static_cast<char>(0xF0 | code >> 18), tail(code >> 12), tail(code >> 6), tail(code)};
  }
}

bool is_utf8(std::string_view bytes) {
  if (is_ascii(bytes)) return true;
  while (!bytes.empty()) {
    if (!take_character(bytes)) return false;
  }
  return true;
}

std::string decode(std::string_view bytes) {
  // One invalid sequence makes the whole text Windows-1252, where every byte gives a character: a
  // lone 0xE9 becomes "é".
  if (is_utf8(bytes)) return std::string(bytes);
  std::string text;
  for (const unsigned char byte : bytes)
    append_utf8(text, byte >= 0x80 && byte < 0xA0 ? high_controls[byte - 0x80] : byte);
  return text;
}

// ASCII is copied a run at a time: a source file has few other characters.
std::string to_windows_1252(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    const std::size_t ascii = first_high_byte(text);
    bytes.append(text.substr(0, ascii));
    text.remove_prefix(ascii);
    if (!text.empty()) bytes += windows_byte(take_character(text).value_or(U'?'));
  }
  return bytes;
}

std::optional<char32_t> lacking_in_windows_1252(std::string_view text) {
  if (is_ascii(text)) return std::nullopt;
  for (const char32_t code : code_points(text)) {
    // A real question mark is passed over, because windows_byte() also answers "?" for a character
    // it has no byte for.
    if (code != U'?' && windows_byte(code) == '?') return code;
  }
  return std::nullopt;
}

std::u32string code_points(std::string_view text) {
  std::u32string codes;
  while (!text.empty()) codes += take_character(text).value_or(U'?');
  return codes;
}

Encoding encoding_of(std::string_view bytes) {
  using enum std::endian;
  constexpr Encoding marked[] = {{"\xEF\xBB\xBF", decode, to_utf8},
                                 {"\xFF\xFE", from_utf16<little>, to_utf16<little>},
                                 {"\xFE\xFF", from_utf16<big>, to_utf16<big>}};
  for (const Encoding& encoding : marked) {
    if (bytes.starts_with(encoding.mark)) return encoding;
  }
  // Without a mark, a first zero in second place is taken for little-endian UTF-16, as in "A"
  // followed by 0.
  if (bytes.find('\0') == 1) return {"", from_utf16<little>, to_utf16<little>};
  // Pure ASCII is paired with Windows-1252, so an "é" added later is written as the byte 0xE9.
  // UTF-8 is kept when the text already holds a valid character beyond ASCII and no invalid bytes.
  return {"", decode, !is_ascii(bytes) && is_utf8(bytes) ? to_utf8 : to_windows_1252};
}

}  // namespace quor
