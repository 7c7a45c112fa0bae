#pragma once

#include <algorithm>
#include <limits>
#include <variant>

#include "platform/system/text.h"

namespace quor {

// A text or a number on its way between a variable, a control and the database. It reads as either.
class Value {
 public:
  enum class Type : std::uint8_t { text, integer, real };

  Value() = default;
  Value(std::string text) : held_(std::move(text)) {}
  Value(const TextLike auto& text) : held_(std::string(std::string_view(text))) {}
  Value(std::integral auto number) : held_(static_cast<std::int64_t>(number)) {}
  Value(double number) : held_(number) {}

  Type type() const { return static_cast<Type>(held_.index()); }
  std::string text() const;
  std::int64_t integer() const;
  double real() const;
  // The text itself, without a copy. Only for Type::text.
  const std::string& held_text() const { return std::get<std::string>(held_); }
  // A blank text, or 0.
  bool is_blank() const;

  bool operator==(const Value&) const = default;

 private:
  std::variant<std::string, std::int64_t, double> held_;
};

using Values = std::vector<Value>;

// What can stand behind a column or a control.
template <class T>
concept Storable = std::is_arithmetic_v<T> || (TextLike<T> && std::assignable_from<T&, std::string>);

// A number out of the variable's range is stored as the nearest that fits.
template <Storable T>
void store(T& variable, const Value& value) {
  if constexpr (std::same_as<T, bool>) {
    variable = value.integer() != 0;
  } else if constexpr (std::integral<T>) {
    using Limits = std::numeric_limits<T>;
    variable = static_cast<T>(std::clamp<std::int64_t>(value.integer(), Limits::min(), Limits::max()));
  } else if constexpr (std::floating_point<T>) {
    variable = value.real();
  } else if (value.type() == Value::Type::text) {
    variable = value.held_text();
  } else {
    variable = value.text();
  }
}

}  // namespace quor
