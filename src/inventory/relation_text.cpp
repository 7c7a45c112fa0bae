/*
 * Collects the lines of one procedure from an export and turns its relation routines into fields
 * and work variable rows. The caller feeds take() line by line until it returns false; meanwhile
 * it stores the lines, the relation codes called and the place of each routine. Only then can
 * campos_relacion walk a routine to its end, since it reads the stored lines. document_rows needs
 * none of that state and works from one field and its dictionary entry.
 */
#include "inventory/relation_text.h"

#include "inventory/source_text.h"

namespace quor {
namespace {

constexpr std::size_t line_width = 255;
// Taken from the record, so that a code cut from the text is no longer than the 6 characters the
// field holds.
constexpr std::size_t code_width = decltype(RelationField::relation)::width;

bool is_routine(std::string_view text) { return contains_any_case(text, "ROUTINE"); }

// The empty presentation comes first and stands for the plain value, so every type gets at least
// one row: DATE gives seven, LONG three, and an undeclared or other type one.
std::vector<std::string_view> presentations_of(std::string_view declared_type) {
  static const std::set<std::string> numbers = {"REAL", "LONG", "BYTE", "SHORT", "DECIMAL"};
  const std::string type = upper(clip(declared_type));
  if (type == "DATE") return {"", "LETRAS", "aaaammdd", "aaaa.mm.dd", "aaaa/mm/dd", "aaaa-mm-dd", "MAS%#%"};
  if (numbers.contains(type)) return {"", "VALOR", "LETRAS"};
  return {""};
}

}  // namespace

bool RelationText::take(std::string_view line) {
  // The line that names the procedure only starts the gathering and isn't stored. Lines before it
  // return true, to keep the caller reading.
  if (!started_) {
    started_ = contains_any_case(line, "NAME O_RelacionBsc");
    return true;
  }
  if (contains(line, "[ADDITION]")) return false;
  if (line.starts_with('!') || line.starts_with('[')) return true;

  constexpr std::string_view call = "DO RELACION";
  // The line is stored before note_routine runs, which takes the last index of lines_ as the
  // routine's place.
  const std::string capitals = upper(lines_.emplace_back(clip(left(before_nul(line), line_width))));
  if (const std::size_t at = capitals.find(call); at != nowhere) {
    // "DO RELACIONFAC" gives the code FAC. A code called again stays once in the set and isn't
    // traced twice.
    const std::string code(clip(left(capitals.substr(at + call.size()), code_width)));
    if (relations_.insert(code).second) trace_("Pasar a Cola ", code, " records(glo:qtx) ", lines_.size());
  }
  if (is_routine(capitals)) note_routine(capitals);
  return true;
}

// Each code that the routine's line names as "Relacion<code> ", so that every relation finds its routine at once.
void RelationText::note_routine(std::string_view capitals) {
  constexpr std::string_view name = "RELACION";
  for (std::size_t at = capitals.find(name); at != nowhere; at = capitals.find(name, at + 1)) {
    const std::size_t code = at + name.size();
    // A code may itself hold blanks, so each blank within reach ends a candidate: "RELACIONA B
    // ROUTINE" records both "A" and "A B".
    for (std::size_t blank = capitals.find(' ', code); blank != nowhere && blank - code <= code_width;
         blank = capitals.find(' ', blank + 1)) {
      // When two routines offer the same code, the first keeps it.
      routines_.try_emplace(std::string(capitals.substr(code, blank - code)), lines_.size() - 1);
    }
  }
}

std::vector<RelationField> RelationText::campos_relacion(const std::string& relation) const {
  const auto first = routines_.find(upper(relation));
  if (first == routines_.end()) return {};
  const auto routine = lines_.begin() + static_cast<std::ptrdiff_t>(first->second);
  trace_("Relacion para  Relacion", relation, " x# ", routine - lines_.begin() + 1);

  std::vector<RelationField> fields;
  // The routine has no end mark of its own: it lasts until the next line with ROUTINE or the end
  // of the gathered text.
  for (auto text = routine + 1; text != lines_.end() && !is_routine(*text); ++text) {
    const std::string capitals = upper(*text);
    const SourceLine line{*text, capitals};
    // Without "OF UPPER(" the inner search gives nowhere, and a search from there finds nothing
    // either, so the line is skipped below. OF UPPER('nombre') yields NOMBRE.
    const std::size_t opening = line.find("'", line.find("OF UPPER("));
    const std::size_t closing = opening == nowhere ? nowhere : line.find("'", opening + 1);
    if (closing == nowhere) continue;
    fields.push_back({relation, clip(line.capitals.substr(opening + 1, closing - opening - 1))});
    trace_(" fi# ", line.column(opening), " ff# ", line.column(closing), " line ", line.written, " loc:campo_rel ",
           fields.back().field);
  }
  return fields;
}

std::vector<Wrk> document_rows(const RelationField& found, const Vrh& declared) {
  std::vector<Wrk> rows;
  // A LONG field gives three rows that differ only in the second argument of atributo: empty,
  // VALOR or LETRAS.
  for (const std::string_view presentation : presentations_of(declared.tipo)) {
    rows.push_back({.nombre = found.field,
                    .descripcion = declared.descripcion,
                    .tipo = "Documento",
                    .subtipo = concat("Relaciones para ", found.relation),
                    .atributo = concat("BuscarDSC(", found.field, ',', presentation, ',', found.relation, ",)")});
  }
  return rows;
}

}  // namespace quor
