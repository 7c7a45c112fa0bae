/*
 * Parses a notation such as "@n-13" once into a kind, a width and flags, then uses them both ways.
 * format shows a Value by its kind, handing numbers to format_number; admit shapes an entry during
 * typing, and number_in parses the entry once it is whole.
 */
#include "platform/system/picture.h"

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
  if (contains(size, ".")) decimals_ = to_integer(size.substr(size.find('.') + 1));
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
  const std::string exact = value.type() == Value::Type::integer ? value.text() : concat(value.real());
  const std::size_t point = exact.find('.');
  // Zeros are added but no digit is cut: with two decimals 12.5 becomes 12.50, while 1.125 stays,
  // since the min keeps the unsigned subtraction at 0 instead of wrapping.
  if (point != std::string::npos)
    return exact + std::string(decimals_ - std::min(decimals_, exact.size() - point - 1), '0');
  if (has_decimals()) return concat(exact, '.', std::string(decimals_, '0'));
  return zero_padded(value.integer(), leading_zeros_ ? width_ : 0);
}

std::string Picture::admit(std::string_view typed) const {
  return std::string(is_number() ? typed : left(typed, width_));
}

std::optional<double> Picture::number_in(std::string_view typed) const {
  std::string text(trim(typed));
  if (text.empty()) return 0;
  // A comma is a decimal mark too, unless it could be one of thousands.
  if (const std::size_t comma = text.find(','); comma != std::string::npos && text.size() - comma != 4)
    text[comma] = '.';

  // With decimals, "1,5" has become "1.5" by now, but "1,500" kept its comma and is refused here.
  // So are "1e5", "inf" and "nan", which from_chars would take.
  const std::string allowed = concat("0123456789", signed_ ? "-" : "", has_decimals() ? "." : "");
  if (text.size() > width_ || text.find_first_not_of(allowed) != std::string::npos) return std::nullopt;
  double number = 0;
  const char* const end = text.data() + text.size();
  // In a signed picture "1-2" parses as 1 without an error; only stop == end tells that something
  // was left over.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return stop == end && error == std::errc() ? std::optional(number + 0.0) : std::nullopt;  // -0 becomes 0
}

}  // namespace quor
