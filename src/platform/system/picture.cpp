#include "platform/system/picture.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "platform/system/calendar.h"

namespace quor {

Picture::Picture(const char* notation) {
  const std::string text = lower(notation);
  if (text.size() < 3 || text[0] != '@' || !contains("sndt", text.substr(1, 1))) {
    throw std::invalid_argument(concat("not a picture: ", notation));
  }
  kind_ = text[1];
  signed_ = text[2] == '-';
  const std::string size = text.substr(signed_ ? 3 : 2);
  leading_zeros_ = size.starts_with('0');
  width_ = to_integer(size);
  if (kind_ == 'd') width_ = length(format_date(1));
  if (kind_ == 't') width_ = length(format_time(1));
  if (contains(size, ".")) decimals_ = static_cast<int>(to_integer(size.substr(size.find('.') + 1)));
}

std::string Picture::format(const Value& value) const {
  const auto standard = [&] { return static_cast<std::int32_t>(value.integer()); };
  switch (kind_) {
    case 'n': return format_number(value);
    case 'd': return value.is_blank() ? "" : format_date(standard());
    case 't': return value.is_blank() ? "" : format_time(standard());
    default: return std::string(clip(left(value.text(), width_)));
  }
}

std::string Picture::format_number(const Value& value) const {
  if (decimals_ == 0) return zero_padded(value.integer(), leading_zeros_ ? width_ : 0);
  std::array<char, 400> digits;
  return {digits.data(),
          std::to_chars(digits.begin(), digits.end(), value.real(), std::chars_format::fixed, decimals_).ptr};
}

std::string Picture::admit(std::string_view typed) const {
  if (!is_number()) return std::string(left(typed, width_));
  std::string kept;
  for (const char key : typed) {
    const bool digit = key >= '0' && key <= '9';
    const bool sign = key == '-' && signed_ && kept.empty();
    const bool point = key == '.' && decimals_ > 0 && !contains(kept, ".");
    if ((digit || sign || point) && kept.size() < width_) kept += key;
  }
  return kept;
}

}  // namespace quor
