/*
 * Turns rows of fields into the text of a query and such a text back into rows. To compose,
 * armar_query drops and sorts its own copy of the rows, then write appends each term piece by
 * piece and notes the first value that can't stand in it. To read, leer_query cuts the text at
 * "#", takes the arguments of each term and asks the caller's finder for the row they belong to.
 * reads_back_whole runs one after the other to learn whether a text survives the trip. A refusal
 * doesn't stop the composing, so callers must look at it before they store the text.
 */
#include "fields/query_text.h"

#include <map>

#include "platform/suite/tables/dictionary.h"
#include "platform/system/value.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;

// Literal, value, literal, … literal.
using Pieces = std::vector<std::string_view>;

// Both join kinds write parametro under CAMPOJOIN, where the other kinds that have one write it
// under PARAMETRO. leer_termino therefore accepts either key.
Pieces join_term(std::string_view opening, const Qquery& row) {
  return {opening,           row.archivo,     ")CAMPO(",       row.campo,     ") OPERADOR(", row.comparacion,
          ")  ARCHIVOJOIN(", row.archivojoin, ")  CAMPOJOIN(", row.parametro, ")#"};
}

Pieces escribir_termino(const Qquery& row) {
  if (same_name(row.tipo, "Join")) return join_term(" #RELACION(ARCHIVO(", row);
  if (same_name(row.tipo, "Variable")) return join_term(" #VARIABLE(ARCHIVO(", row);
  if (same_name(row.tipo, "Sumar")) return {" #SUMAR(ARCHIVO(", row.archivo, ")CAMPO(", row.campo, ")#"};
  if (same_name(row.tipo, "Contar")) return {" #CONTAR(ARCHIVO(", row.archivo, ")CAMPO(", row.campo, ")#"};
  // A kind that isn't known, a blank one included, gives no pieces, so its row adds nothing to the
  // text even if it has a priority.
  if (!same_name(row.tipo, "Dato")) return {};
  return {" #DATO(ARCHIVO(", row.archivo,     ")CAMPO(",     row.campo, ") OPERADOR(",
          row.comparacion,   ")  PARAMETRO(", row.parametro, ")#"};
}

Pieces escribir_condicion(const Qquery& row, std::string_view column) {
  return {"#IF (ARCHIVO(", row.archivo,    ")CAMPO(",         row.campo,         ") OPERADOR(",
          row.comparacion, ") PARAMETRO(", row.parametro,     ") THEN COLUMNA(", column,
          ") VALORSI(",    row.valorsi,    ") ELSE VALORNO(", row.valorno,       ")#"};
}

// Relies on the alternation of Pieces: odd positions are values, and they alone are checked and
// clipped, since the literals rightly hold ")" and "#". A new literal or value put in without its
// partner would shift every piece after it.
void write(ComposedQuery& query, const Pieces& term) {
  for (std::size_t at = 0; at < term.size(); ++at) {
    const bool is_value = at % 2 == 1;
    if (is_value && query.refusal.empty()) query.refusal = refusal_of_value(term[at]);
    query.text += is_value ? clip(term[at]) : term[at];
  }
}

using Arguments = std::map<std::string_view, std::string_view>;

// The first value of each key. A key's name inside a value is just part of that value.
Arguments arguments_of(std::string_view term) {
  constexpr std::string_view keys[] = {"ARCHIVO",   "CAMPO",   "OPERADOR", "ARCHIVOJOIN", "CAMPOJOIN",
                                       "PARAMETRO", "COLUMNA", "VALORSI",  "VALORNO"};
  Arguments arguments;
  // In "#DATO(ARCHIVO(EMP)CAMPO(Sexo)" the first "(" follows "#DATO", which is no key, so just
  // that much is skipped. The next follows "ARCHIVO", so "EMP" is taken and the scan goes on after
  // its ")". No key is the ending of another, so the order of the keys doesn't matter.
  for (std::size_t open = term.find('('); open != npos; open = term.find('(')) {
    const std::string before = upper(term.substr(0, open));
    term.remove_prefix(open + 1);
    const auto* const key = std::ranges::find_if(keys, [&](std::string_view name) { return before.ends_with(name); });
    const std::size_t close = term.find(')');
    if (key == std::end(keys) || close == npos) continue;
    arguments.emplace(*key, clip(term.substr(0, close)));
    term.remove_prefix(close + 1);
  }
  return arguments;
}

std::optional<std::string_view> kind_of(std::string_view term) {
  constexpr std::pair<std::string_view, std::string_view> kinds[] = {{"#IF ", "Dato"},       {"#DATO(", "Dato"},
                                                                     {"#RELACION(", "Join"}, {"#VARIABLE(", "Variable"},
                                                                     {"#SUMAR(", "Sumar"},   {"#CONTAR(", "Contar"}};
  for (const auto& [marker, kind] : kinds) {
    if (upper(term).starts_with(marker)) return kind;
  }
  return std::nullopt;
}

std::vector<std::string_view> terms_of(std::string_view text) {
  std::vector<std::string_view> terms;
  // The "#" signs are taken in pairs: "#A# x #B#" gives "#A#" and "#B#", and what stands between
  // terms is dropped. A last "#" without a partner ends the scan. The views point into the
  // caller's text.
  for (std::size_t start = text.find('#'); start != npos;) {
    const std::size_t end = text.find('#', start + 1);
    if (end == npos) break;
    terms.push_back(text.substr(start, end + 1 - start));
    start = text.find('#', end + 1);
  }
  return terms;
}

// A second term on one field overrides the first, but for a kind or a parameter that it lacks.
void leer_termino(Qquery& row, std::string_view term, Arguments& arguments) {
  if (const auto kind = kind_of(term)) row.tipo = *kind;
  // A key that the term lacks reads as empty here, so a second term without an operator or a join
  // file blanks the earlier one.
  row.comparacion = arguments["OPERADOR"];
  row.archivojoin = arguments["ARCHIVOJOIN"];
  row.valorsi = arguments["VALORSI"];
  row.valorno = arguments["VALORNO"];
  // CAMPOJOIN comes last and so wins if a term has both.
  for (const std::string_view parameter : {arguments["PARAMETRO"], arguments["CAMPOJOIN"]}) {
    if (!parameter.empty()) row.parametro = parameter;
  }
}

}  // namespace

ComposedQuery armar_query(std::vector<Qquery> rows, const QueryTarget& target) {
  std::erase_if(rows, [](const Qquery& row) { return row.cns == 0; });
  // File and field break ties between equal priorities, so the same rows give the same text
  // whatever order the window held them in.
  std::ranges::sort(rows, {}, [](const Qquery& row) { return std::tie(row.cns, row.archivo, row.campo); });

  ComposedQuery query;
  if (!target.is_rule || target.is_for("Contador") || target.is_for("Suma")) {
    for (const Qquery& row : rows) write(query, escribir_termino(row));
  } else if (target.is_for("Comparacion") && !rows.empty()) {
    // A comparison holds a single condition, that of the row with the highest priority. A rule of
    // a relation that isn't named here composes to an empty text.
    write(query, escribir_condicion(rows.back(), target.column));
  }
  // This refusal takes the place of one about a value.
  if (length(query.text) > longest_query) {
    query.refusal = concat("El query ocupa ", length(query.text), " caracteres y solo caben ", longest_query);
  }
  return query;
}

bool reads_back_whole(std::string_view text, const QueryTarget& target, const FieldFinder& find_field) {
  // Also false when the text has a term of an unknown field or two terms on one field, as the rows
  // can't give those back.
  return trim(armar_query(leer_query(text, find_field), target).text) == trim(text);
}

std::string refusal_of_value(std::string_view value) {
  if (contains(value, ","))
    return concat("Un valor del query no puede llevar comas; escriba los decimales con punto : ", clip(value));
  if (value.find_first_of("#)") == npos) return {};
  return concat("Un valor del query no puede llevar # ni ) : ", clip(value));
}

std::vector<Qquery> leer_query(std::string_view text, const FieldFinder& find_field) {
  std::vector<Qquery> rows;
  int accepted = 0;
  for (const std::string_view term : terms_of(text)) {
    Arguments arguments = arguments_of(term);
    // The file is cut to the width of the column before the search, as a longer name could match
    // no stored one.
    const std::string file = upper(left(trim(arguments["ARCHIVO"]), decltype(Vrh::archivo)::width));
    const auto field = find_field(file, upper(trim(arguments["CAMPO"])));
    if (!field) continue;
    const auto earlier = std::ranges::find_if(rows, [&](const Qquery& row) { return same_field(row, *field); });
    Qquery& row = earlier != rows.end() ? *earlier : rows.emplace_back(*field);
    // Skipped terms use up no number, but repeated ones do: terms on A, B and A again leave A with
    // 3 and B with 2, so the last term on a field sets its place.
    store(row.cns, ++accepted);
    leer_termino(row, term, arguments);
  }
  return rows;
}

}  // namespace quor
