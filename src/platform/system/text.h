// Text is UTF-8. Widths and positions count characters, never bytes.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor {

inline constexpr std::string_view crlf = "\r\n";

std::size_t length(std::string_view text);

// The first `width` characters.
std::string_view left(std::string_view text, std::size_t width);
// Up to `width` characters after the first `skip`.
std::string_view mid(std::string_view text, std::size_t skip, std::size_t width = std::string_view::npos);
// Without trailing blanks.
std::string_view clip(std::string_view text);
// Without leading and trailing blanks.
std::string_view trim(std::string_view text);
// Up to the first NUL, where the suite's texts end.
std::string_view before_nul(std::string_view text);

inline bool blank(std::string_view text) { return clip(text).empty(); }
inline bool contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

// Case mapping covers ASCII and the accented letters of Latin-1, and keeps every byte offset.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
// The same in place of what `into` held, for a caller that reuses one buffer for many texts. `text` is not in it.
void assign_upper(std::string& into, std::string_view text);

// Equal but for letter case and the blanks at either end, which are no part of a name or a code.
bool same_name(std::string_view a, std::string_view b);
bool contains_any_case(std::string_view text, std::string_view piece);

// Filled with blanks up to `width`; a longer text stays whole.
std::string padded(std::string_view text, std::size_t width);
// A number that needs more than `width` digits takes them.
std::string zero_padded(std::int64_t number, std::size_t width);

std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty pieces. An empty text has none.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

// The number that the text begins with, after any blanks; 0 when there is none.
std::int64_t to_integer(std::string_view text);
double to_real(std::string_view text);

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

inline void append(std::string& text, std::string_view piece) { text += piece; }
inline void append(std::string& text, char piece) { text += piece; }
void append(std::string& text, double number);
void append(std::string& text, std::integral auto number) { text += std::to_string(number); }

// Texts and numbers, run together.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
  std::string text;
  (append(text, pieces), ...);
  return text;
}

// At most N characters: whatever is assigned is cut there, or at a NUL.
template <std::size_t N>
class Text {
 public:
  static constexpr std::size_t width = N;

  Text() = default;
  Text(const TextLike auto& text) : text_(left(before_nul(text), N)) {}

  operator std::string_view() const { return text_; }
  const std::string& str() const { return text_; }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }

  bool operator==(std::string_view other) const { return text_ == other; }
  bool operator==(const char* other) const { return text_ == other; }
  bool operator==(const std::string& other) const { return text_ == other; }
  template <std::size_t M>
  bool operator==(const Text<M>& other) const {
    return text_ == other.str();
  }
  template <std::size_t M>
  std::strong_ordering operator<=>(const Text<M>& other) const {
    return text_ <=> other.str();
  }

 private:
  std::string text_;
};

}  // namespace quor
