#pragma once

#include <optional>

#include "platform/system/value.h"

namespace quor {

// How a value is shown and what may be typed for it, in the suite's notation:
//   @s30 text   @n5 whole number   @n-13 signed   @n03 leading zeros   @n15.2 decimals   @d6 date   @t4 time
class Picture {
 public:
  Picture() = default;  // a text of any length
  Picture(const char* notation);

  std::size_t width() const { return width_; }
  bool is_number() const { return kind_ == 'n'; }
  bool has_decimals() const { return decimals_ > 0; }

  // Unpadded. A text is cut to the width; a number never loses a digit.
  std::string format(const Value& value) const;
  // What an entry holds after `typed` is typed into it. A text stops at the width; a number is judged when it is whole.
  std::string admit(std::string_view typed) const;
  // Nothing unless all of `typed` is a number of this picture. Blank is 0.
  std::optional<double> number_in(std::string_view typed) const;

 private:
  std::string format_number(const Value& value) const;

  char kind_ = 's';
  std::size_t width_ = std::string_view::npos;
  std::size_t decimals_ = 0;
  bool signed_ = false;
  bool leading_zeros_ = false;
};

}  // namespace quor
