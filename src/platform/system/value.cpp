/*
 * Reads the held text, integer or real as whichever kind is asked for, converting at each call and
 * leaving what is held unchanged.
 */
#include "platform/system/value.h"

#include <cmath>

namespace quor {

std::string Value::text() const {
  return std::visit([](const auto& held) { return concat(held); }, held_);
}

std::int64_t Value::integer() const {
  if (type() == Type::integer) return std::get<std::int64_t>(held_);
  // A real is rounded, halves away from zero, but a text is read up to its point: 2.7 gives 3,
  // "2.7" gives 2.
  return type() == Type::text ? to_integer(held_text()) : std::llround(real());
}

double Value::real() const {
  if (type() == Type::real) return std::get<double>(held_);
  return type() == Type::text ? to_real(held_text()) : static_cast<double>(std::get<std::int64_t>(held_));
}

bool Value::is_blank() const { return type() == Type::text ? blank(held_text()) : real() == 0; }

}  // namespace quor
