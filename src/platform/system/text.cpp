/*
 * Counts, cuts, trims, case-maps, splits and parses UTF-8 text by looking at its bytes, without
 * decoding or a locale. Counting and cutting rest on starts_character, case mapping and the
 * comparisons on with_case, and the number readers on leading_number. The functions that return a
 * view point into the caller's text, which must outlive the result.
 */
#include "platform/system/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;

// Bytes of the form 10xxxxxx continue a character, so counting the others counts characters.
bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// In ASCII, and in the second byte of a Latin-1 letter, one bit tells a small letter from its capital.
constexpr unsigned small_bit = 0x20;

constexpr char with_case_bit(unsigned byte, bool is_letter, unsigned bit) {
  return static_cast<char>(is_letter ? (byte & ~small_bit) | bit : byte);
}

// Each byte as it is alone, that is, but for the one after a Latin-1 letter's first byte. A table, since a branch on
// each letter of a source line is mostly guessed wrong.
constexpr std::array<char, 256> case_table(unsigned bit) {
  std::array<char, 256> table{};
  for (unsigned byte = 0; byte < table.size(); ++byte) {
    // Setting the bit first lets one range test cover both cases: 'Q' (0x51) and 'q' (0x71) both
    // give 0x71.
    const unsigned small = byte | small_bit;
    table[byte] = with_case_bit(byte, small >= 'a' && small <= 'z', bit);
  }
  return table;
}

constexpr std::array<std::array<char, 256>, 2> case_tables = {case_table(0), case_table(small_bit)};

constexpr std::uint64_t each_byte(std::uint64_t byte) { return byte * 0x0101010101010101U; }

// The same for eight bytes at once, as the table does alone. Lines are mapped whole, often twice, so this is the
// bulk of the work. A byte's high bit tells whether it lies in the 26 letters that change; no sum carries.
std::uint64_t with_case_of_eight(std::uint64_t bytes, unsigned bit) {
  // The range tested is that of the letters to change, so letters already in the wanted case are
  // left alone.
  const std::uint64_t first = bit == 0 ? 'a' : 'A';
  const std::uint64_t ascii = bytes & each_byte(0x7F);
  const std::uint64_t from_first = ascii + each_byte(0x80 - first);
  const std::uint64_t past_last = ascii + each_byte(0x80 - first - 26);
  // A high bit set in from_first but not in past_last marks a letter to change; ~bytes leaves out
  // what isn't ASCII. Shifted by two, 0x80 becomes the case bit 0x20, which the XOR flips. For 'q'
  // going up, 0x71 + 0x1F = 0x90 has the bit and 0x71 + 0x05 = 0x76 hasn't, so it becomes 0x51,
  // 'Q'.
  return bytes ^ ((from_first & ~past_last & ~bytes & each_byte(0x80)) >> 2);
}

void with_case(std::string_view text, unsigned bit, std::string& result) {
  const std::array<char, 256>& table = case_tables[bit == 0 ? 0 : 1];
  result.resize(text.size());
  char* const bytes = result.data();
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, text.data() + at, 8);
    eight = with_case_of_eight(eight, bit);
    std::memcpy(bytes + at, &eight, 8);
  }
  for (; at < text.size(); ++at) bytes[at] = table[static_cast<unsigned char>(text[at])];
  // The passes above left bytes beyond ASCII as they were, so the second byte is mapped here: é,
  // C3 A9, becomes C3 89, É. A lead byte that ends the text is skipped.
  for (auto lead = text.find('\xC3'); lead != npos && lead + 1 < text.size(); lead = text.find('\xC3', lead + 1)) {
    const unsigned byte = static_cast<unsigned char>(text[lead + 1]);
    const unsigned small = byte | small_bit;
    // 0xB7 stands for the signs × and ÷, which aren't a pair of cases. 0xBF stays out for ß and ÿ,
    // whose capitals aren't 0x20 below them.
    bytes[lead + 1] = with_case_bit(byte, small >= 0xA0 && small <= 0xBE && small != 0xB7, bit);
  }
}

std::string with_case(std::string_view text, unsigned bit) {
  std::string result;
  with_case(text, bit, result);
  return result;
}

template <class Number>
Number leading_number(std::string_view text) {
  text = trim(text);
  // from_chars takes a minus sign but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number = 0;
  // Stops at the first character that doesn't fit, so "12abc" gives 12. With no number, or one out
  // of range, it leaves the 0.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace

std::size_t length(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, starts_character));
}

std::string_view left(std::string_view text, std::size_t width) {
  if (text.size() <= width) return text;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Cuts only where a character starts: for "año" and 2, the cut falls before the 'o' at byte 3,
    // and ñ keeps both its bytes.
    if (starts_character(text[at]) && width-- == 0) return text.substr(0, at);
  }
  return text;
}

std::string_view mid(std::string_view text, std::size_t skip, std::size_t width) {
  // left never returns more than the text, so a skip past the end gives an empty view and substr
  // can't throw.
  return left(text.substr(left(text, skip).size()), width);
}

// When all is blank, npos + 1 wraps to 0 and the result is empty.
std::string_view clip(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

std::string_view trim(std::string_view text) {
  return clip(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

std::string_view before_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string upper(std::string_view text) { return with_case(text, 0); }
std::string lower(std::string_view text) { return with_case(text, small_bit); }
void assign_upper(std::string& into, std::string_view text) { with_case(text, 0, into); }

bool same_name(std::string_view a, std::string_view b) {
  a = trim(a);
  b = trim(b);
  // Mapping keeps the byte count, so texts of different sizes can't match and are told apart
  // without making copies.
  return a.size() == b.size() && upper(a) == upper(b);
}

bool contains_any_case(std::string_view text, std::string_view piece) { return contains(upper(text), upper(piece)); }

std::string padded(std::string_view text, std::size_t width) {
  // The min keeps the unsigned subtraction from wrapping when the text is longer than the width.
  return std::string(text).append(width - std::min(width, length(text)), ' ');
}

std::string zero_padded(std::int64_t number, std::size_t width) {
  std::string text = std::to_string(number);
  // The zeros go after the sign, which counts towards the width: -5 in 4 gives "-005".
  return text.insert(number < 0 ? 1 : 0, width - std::min(width, text.size()), '0');
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` leaves the text as it is, since split then returns it whole.
  return join(split(text, from), to);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  // An empty separator is found at 0 for ever, hence the test. "a,,b" gives "a", "" and "b".
  for (auto end = text.find(separator); end != npos && !separator.empty(); end = text.find(separator)) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so a later piece equal to the first still gets its
    // separator.
    if (&piece != pieces.data()) text += separator;
    text += piece;
  }
  return text;
}

std::int64_t to_integer(std::string_view text) { return leading_number<std::int64_t>(text); }

double to_real(std::string_view text) {
  const auto number = leading_number<double>(text);
  // from_chars also reads "inf" and "nan", which become 0 here.
  return std::isfinite(number) ? number : 0;
}

void append(std::string& text, double number) {
  std::array<char, 400> digits;  // the widest double in plain notation fits
  text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed).ptr);
}

}  // namespace quor
