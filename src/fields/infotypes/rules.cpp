/*
 * Holds the table of rule types, and turns a rule's argument text into editor values and back.
 * separar_regla splits a stored rule into type and argument text, rule_type finds the type's
 * entry, and leer_funcion spreads the arguments over the slots. On the way back armar_funcion
 * joins the slots and stored_rule puts the type before them. Lists must be settled before asked,
 * asks_value or armar_funcion look at them, since these compare them with the fallback as it is
 * spelled.
 */
#include "fields/infotypes/rules.h"

#include "fields/infotypes/texts.h"

namespace quor::infotypes {
namespace {

using Input = Argument::Input;
using enum RuleType::Writing;

Argument typed(std::string_view prompt) { return {prompt}; }
Argument field(std::string_view prompt) { return {prompt, Input::field}; }

Argument list(std::string_view prompt, std::string_view items, std::string_view fallback = "No") {
  return {prompt, Input::list, items, fallback};
}

Argument date_format(std::string_view prompt) { return list(prompt, "DDMMAAAA|MMDDAAAA|AAAAMMDD", "AAAAMMDD"); }

std::vector<Argument> six_fields(std::string_view first, std::string_view others) {
  std::vector<Argument> arguments(slot_count, field(others));
  arguments.front() = field(first);
  return arguments;
}

// For the list of Salario, "mes" and " Mes " both give "Mes", while "Anual" is no item and gives
// the fallback "Igual".
std::string item_for(const Argument& list, std::string_view value) {
  for (const std::string& item : split(list.items, "|")) {
    if (same_name(item, trim(value))) return item;
  }
  return std::string(list.fallback);
}

}  // namespace

// Order counts here: "No" stays first because rule_type falls back on front(), and the lists of
// Constante and Fecha keep their places because asks_value reads list 0 and asked reads list 1. No
// type may have more than slot_count arguments, as argument n indexes slot n.
const std::vector<RuleType>& rule_types() {
  static const Argument origin = typed("Dato Origen :");
  static const Argument target = typed("Dato Destino :");
  static const std::vector<RuleType> types = {
      {"No", {}, nothing},
      {"Constante", {list("Tipo de Constante :", "Fechasys|Blancos|Valor", "Valor")}, kind_or_value},
      {"Fecha",
       {date_format("Formato de Fecha :"), list("Sumar O Restar :", "No|+|-"), typed("Dias a +/- :")},
       signed_days},
      {"Reemplazar", {origin, target, origin, target, origin, target}},
      {"PegarCampos", six_fields("Pegar Este Campo :", "(+)  Este Campo :"), row_names},
      {"CerosI", {typed("# Ceros a Quitar Izquierda :")}},
      {"CerosD", {typed("# Ceros a Quitar Derecha :")}},
      {"SinCeros", {list("Con CCosto Equivalente :", "No|Cco")}, unless_no},
      {"TablaGe", {}, untouched},
      {"Salario",
       {list("Tipo de Salario :", "Hora|Mes|Dia|HorasDia|Igual", "Igual"), list("# de Decimales :", "1|2|3|4|Punto|No"),
        list("Redondear a :", "1|10|100|1000|No")}},
      {"TablaEq", {list("Centro de Costo Equivalente :", "CCO|No")}},
      {"BuscarEMV", {typed("Variable del Trabajador :")}},
      {"BuscarCns", {typed("Prefijo del Modulo :")}},
      {"Modulo", six_fields("Buscar Modulo del Campo :", "(+) Este Campo :"), row_names},
      {"BscDefinitiva", {}, untouched},
      {"CalcularHoras",
       {field("Fecha Final :"), date_format("Formato de Fecha Final :"), field("Fecha Inicial :"),
        date_format("Formato de Fecha Inicial :"), list("           Factor :", "DiasFactor|No"),
        list("       Ausentismo :", "Ape|No")}},
      {"NvsTaa", {}, untouched},
  };
  return types;
}

const RuleType& rule_type(std::string_view name) {
  const auto& types = rule_types();
  const auto found = std::ranges::find_if(types, [&](const RuleType& type) { return same_name(type.name, name); });
  return found == types.end() ? types.front() : *found;
}

bool RuleType::names_fields() const { return std::ranges::count(arguments, Input::field, &Argument::input) > 0; }

// A date whose sign is "No" asks for two arguments, its format and the sign; with "+" or "-" it
// asks for the days as well.
std::span<const Argument> RuleType::asked(const Slots& slots) const {
  const bool without_days = writing == signed_days && slots.lists[1] == arguments[1].fallback;
  return std::span(arguments).first(without_days ? 2 : arguments.size());
}

bool RuleType::asks_value(const Slots& slots) const { return is_constant() && slots.lists[0] == arguments[0].fallback; }

void RuleType::settle_lists(Slots& slots) const {
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    if (arguments[at].input == Input::list) slots.lists[at] = item_for(arguments[at], slots.lists[at]);
  }
}

Slots RuleType::leer_funcion(std::string_view funcion, const Infotype& infotype) const {
  std::vector<std::string> values = list_items(funcion);
  // Gives each slot a value: missing items become empty, and those past the sixth are dropped.
  values.resize(slot_count);

  Slots slots;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    auto& held = arguments[at].input == Input::list ? slots.lists : slots.entries;
    held[at] = writing == row_names ? field_of(values[at], infotype) : values[at];
  }
  settle_lists(slots);
  // "(ABC)" for Constante first puts "ABC" in list 0, which settles to "Valor"; that makes
  // asks_value true, and "ABC" becomes the free value. "(Blancos)" settles to itself and leaves
  // valor empty.
  if (asks_value(slots)) slots.valor = values[0];
  return slots;
}

std::string RuleType::armar_funcion(const Slots& slots, std::string_view funcion) const {
  if (writing == nothing) return " ";
  if (writing == untouched) return std::string(funcion);

  std::vector<std::string> values;
  values.reserve(arguments.size());
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    values.emplace_back(clip(arguments[at].input == Input::list ? slots.lists[at] : slots.entries[at]));
  }
  if (asks_value(slots)) values[0] = clip(slots.valor);
  // A date without a sign keeps its format alone, as "(AAAAMMDD)". The "No" is not written, and
  // reading the missing item back settles on it again.
  if (asked(slots).size() < arguments.size()) values.resize(1);
  if (writing == unless_no && values[0] == arguments[0].fallback) values.clear();
  return concat('(', join(values, ","), ')');
}

// Gives the names as they are stored, without passing them through field_of. Items beyond the
// type's arguments are ignored.
std::vector<std::string> RuleType::fields_named(std::string_view funcion) const {
  const std::vector<std::string> values = list_items(funcion);
  std::vector<std::string> names;
  for (std::size_t at = 0; at < std::min(values.size(), arguments.size()); ++at) {
    if (arguments[at].input == Input::field && !blank(values[at])) names.push_back(values[at]);
  }
  return names;
}

Rule separar_regla(std::string_view stored) {
  const std::string_view type = clip(stored.substr(0, stored.find('(')));
  const std::string_view funcion = parenthesised(stored);
  // "Fecha(AAAAMMDD)" splits into "Fecha" and "(AAAAMMDD)". Without parentheses only an untouched
  // type counts as a rule: "TablaGe" stays, while "Fecha" alone becomes "No".
  const bool is_rule = funcion.empty() ? rule_type(type).writing == untouched : !type.empty();
  return {std::string(is_rule ? type : "No"), std::string(funcion)};
}

std::string stored_rule(std::string_view type, std::string_view funcion) {
  return same_name(type, "No") ? " " : concat(clip(type), clip(funcion));
}

}  // namespace quor::infotypes
