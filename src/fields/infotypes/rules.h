// The rules that turn an infotype's field into the destination's value, stored as "Type(argument,argument)".
// One table of types gives the editor its controls, and tells how each rule is written and read.
#pragma once

#include <array>
#include <span>

#include "platform/system/text.h"

namespace quor::infotypes {

struct Infotype;

inline constexpr std::size_t slot_count = 6;

// The editor's values. Argument n lives in slot n, in its entry or its list, and outlasts a change of type.
struct Slots {
  bool operator==(const Slots&) const = default;

  std::array<Text<20>, slot_count> entries;
  std::array<Text<20>, slot_count> lists;
  Text<20> valor;  // of a constant
};

struct Argument {
  enum class Input : std::uint8_t { typed, field, list };

  std::string_view prompt;
  Input input = Input::typed;
  std::string_view items;     // of a list: "a|b|c"
  std::string_view fallback;  // for a value that is none of them
};

struct RuleType {
  // How the arguments are written, when it isn't just one after the other.
  enum class Writing : std::uint8_t {
    all,
    row_names,      // all, and each reads back as a row's name does
    nothing,        // one blank
    untouched,      // the argument text stays as it was
    kind_or_value,  // the free value stands in place of the list's fallback
    signed_days,    // the second and third only with a sign
    unless_no,      // "()" for the list's fallback
  };

  bool is_constant() const { return writing == Writing::kind_or_value; }
  // Such a rule takes its data from the fields that it names, and not from its row's.
  bool names_fields() const;

  // The arguments that these values call for.
  std::span<const Argument> asked(const Slots& slots) const;
  bool asks_value(const Slots& slots) const;
  // Leaves in each of its lists one of the items, spelled as the list spells it.
  void settle_lists(Slots& slots) const;

  // `funcion` is the argument text, with its parentheses. Names read back as the infotype's fields.
  Slots leer_funcion(std::string_view funcion, const Infotype& infotype) const;
  std::string armar_funcion(const Slots& slots, std::string_view funcion) const;
  std::vector<std::string> fields_named(std::string_view funcion) const;

  std::string_view name;
  std::vector<Argument> arguments;
  Writing writing = Writing::all;
};

const std::vector<RuleType>& rule_types();
// In any letter case. A name that is no type's gives "No".
const RuleType& rule_type(std::string_view name);

struct Rule {
  std::string type;
  std::string funcion;
};

Rule separar_regla(std::string_view stored);
std::string stored_rule(std::string_view type, std::string_view funcion);

}  // namespace quor::infotypes
