/*
 * Writes an infotype's main row as texts and reads those texts back. armar_infotipo puts the
 * record type, the name with its priority and the omission into the row, and leer_infotipo takes
 * them apart again. Both need the same Infotype, because fields are stored by position and length
 * and found again by them. armar_cambios rewrites a stored row but keeps the texts whose parts did
 * not change, and reads_back_whole tells whether a round trip loses any of them. The other
 * functions match rows to their group and handle row names and lists.
 */
#include "fields/infotypes/texts.h"

namespace quor::infotypes {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view marker = "%Infotipo";

// Without the delimiter this is the whole text, as substr takes npos for "to the end".
std::string_view before(std::string_view text, char delimiter) { return clip(text.substr(0, text.find(delimiter))); }

// Between the first "%" and the next, or the end.
std::string_view percent_part(std::string_view text) {
  // "IT01(012,003)%VALUE" gives "VALUE", and "IT01_000045%007%" gives "007".
  const auto at = text.find('%');
  return at == npos ? "" : before(text.substr(at + 1), '%');
}

// "012,003"
std::string place_of(std::string_view name, const Infotype& infotype) {
  const Vrh* const field = infotype.field(name);
  // Position 0 is what field_at and leer_infotipo take for no field at all.
  if (field == nullptr) return "000,000";
  return concat(zero_padded(field->posini, 3), ',', zero_padded(field->longitud, 3));
}

struct Condition {
  std::int64_t position;
  std::int64_t length;
  std::string value;
  std::string relation;
};

Condition partir_condicion(std::string_view text) {
  std::vector<std::string> items = list_items(text);
  // Gives all four parts a place: a comparison such as "(012,003)" has only two, and its value and
  // relation stay empty.
  items.resize(4);
  return {to_integer(items[0]), to_integer(items[1]), items[2], items[3]};
}

std::string_view field_at(const Condition& place, const Infotype& infotype) {
  for (const Vrh& field : infotype.fields) {
    // Position and length must both match, so a field that the dictionary has since moved or
    // resized is not found.
    if (place.position > 0 && field.posini == place.position && field.longitud == place.length) return field.nombre_c;
  }
  return {};
}

std::string description(const Definition& definition, const Infotype& infotype) {
  if (blank(definition.campoomit)) return std::string(marker);
  // The value goes before the operator, the order in which partir_condicion takes items 2 and 3:
  // "%InfotipoOmitir(020,004,0000,=)".
  return concat("%InfotipoOmitir(", place_of(definition.campoomit, infotype), ',', clip(definition.vlromit), ',',
                clip(definition.operador), ')');
}

// "%007%", or nothing for no priority.
std::string priority_suffix(std::int32_t priority) {
  return priority > 0 ? concat('%', zero_padded(priority, 3), '%') : "";
}

}  // namespace

// The pointer goes into `fields`, so it lasts only as long as that vector is left as it is. A
// blank name finds nothing.
const Vrh* Infotype::field(std::string_view name) const {
  // An entry holds only the start of a long name.
  const auto found =
      std::ranges::find_if(fields, [&](const Vrh& field) { return same_name(Text<20>(field.nombre_c), name); });
  return found == fields.end() || blank(name) ? nullptr : &*found;
}

Infotype read_infotype(std::string_view code) {
  return {Vrf::table.find(Vrf::vrfllave, {clip(code)}).value_or(Vrf{}), Vrh::table.rows(Vrh::vrhllave, {clip(code)})};
}

bool has_marker(const Plx& row) { return contains_any_case(row.descripcion, marker); }
bool is_main_row(const Plx& row) { return has_marker(row) && !blank(row.tpreg); }

bool same_record_type(std::string_view a, std::string_view b) {
  a = clip(a);
  b = clip(b);
  const std::size_t code = std::min(a.find('('), a.size());
  // The sizes are compared first, which keeps b.substr(code) within b. "it01(012,003)%Ab" is the
  // same type as "IT01(012,003)%Ab", but not as "IT01(012,003)%AB".
  return a.size() == b.size() && upper(a.substr(0, code)) == upper(b.substr(0, code)) &&
         a.substr(code) == b.substr(code);
}

// Another marked row of the same type is no part of the group, though gives_way_to still counts
// it.
bool belongs_to(const Plx& row, const Plx& main) {
  return is_main_row(main) && !has_marker(row) && gives_way_to(row, main);
}

bool gives_way_to(const Plx& row, const Plx& main) {
  return same_name(row.politica, main.politica) && row.cns != main.cns && same_record_type(row.tpreg, main.tpreg);
}

std::string row_name(std::string_view field, std::int32_t main_cns) {
  return concat(clip(field), '_', zero_padded(main_cns, 6));
}

std::string refusal_of_row_name(std::string_view field, std::int32_t main_cns) {
  constexpr std::size_t room = decltype(Plx::nom_campo)::width;
  const std::string name = row_name(field, main_cns);
  // A blank field is not refused here, whatever its number.
  if (blank(field) || length(name) <= room) return {};
  return concat("La fila del campo ", clip(field), " se llamaría ", name, ", que pasa de ", room,
                " caracteres|Escoja un campo de hasta ", room - length(row_name("", main_cns)), " caracteres");
}

std::string_view field_of(std::string_view row_name) { return before(row_name, '_'); }

// With the field TIPO_DOC in the infotype, "TIPO_DOC_000045" gives "TIPO_DOC"; without it, "TIPO".
// The whole name is tried first, so that a field whose own name ends like a number is not cut.
std::string_view field_of(std::string_view row_name, const Infotype& infotype) {
  constexpr std::size_t digits = 6;
  const std::string_view name = clip(row_name);
  if (infotype.field(name) != nullptr) return name;
  // Index of the "_" before six final digits. It is 0 for a name too short to have a field before
  // them, and `numbered` is then false.
  const std::size_t at = name.size() > digits ? name.size() - digits - 1 : 0;
  const bool numbered = at > 0 && name[at] == '_' &&
                        std::ranges::all_of(name.substr(at + 1), [](char c) { return c >= '0' && c <= '9'; });
  if (numbered && infotype.field(name.substr(0, at)) != nullptr) return name.substr(0, at);
  return field_of(name);
}

std::string_view infotype_of(std::string_view record_type) { return before(record_type, '('); }

std::string_view parenthesised(std::string_view text) {
  const auto open = text.find('(');
  if (open == npos) return {};
  // The first ")" closes the list even when another "(" was opened: "(A(B)C)" gives "(A(B)".
  const auto close = text.find(')', open);
  return text.substr(open, close == npos ? npos : close - open + 1);
}

std::vector<std::string> list_items(std::string_view text) {
  const std::string_view list = parenthesised(text);
  return split(list.empty() ? list : before(list.substr(1), ')'), ",");
}

bool reads_as_key_rule(std::string_view stored, std::string_view rule) {
  const auto items = [](std::string_view text) {
    std::vector<std::string> all = list_items(contains_any_case(text, "LLAVE(") ? text : "");
    // Each names a row, whose name holds no more.
    for (std::string& item : all) item = decltype(Plx::nom_campo)(trim(item)).str();
    return all;
  };
  // Items are compared in order and letter case counts. A text without "LLAVE(" counts as one with
  // no items.
  return !blank(rule) && items(stored) == items(rule);
}

std::string record_type(const Definition& definition, const Infotype& infotype) {
  const std::string_view code = clip(definition.infotipo);
  if (blank(definition.campocmp)) return std::string(code);
  // No "%" follows the value, so percent_part reads it back to the end of the text.
  return concat(code, '(', place_of(definition.campocmp, infotype), ")%", clip(definition.vlrcmp));
}

// row.cns must already hold the row's number, since the name is built from it.
void armar_infotipo(const Definition& definition, const Infotype& infotype, Plx& row) {
  row.tpreg = record_type(definition, infotype);
  row.nom_campo = row_name(definition.infotipo, row.cns) + priority_suffix(definition.prioridad);
  row.descripcion = description(definition, infotype);
  row.pos_i = infotype.file.posini;
  store(row.longitud, infotype.file.longitud);
  row.relacion = "Archivo";
  row.archivo_rel = clip(definition.archivo);
  row.campo_rel.clear();
}

Definition leer_infotipo(const Plx& row, const Infotype& infotype) {
  Definition definition{.infotipo = infotype_of(row.tpreg), .archivo = row.archivo_rel};
  store(definition.prioridad, to_integer(left(percent_part(row.nom_campo), 4)));

  // A comparison whose place is "000,000" reads as none, and its value is then dropped too.
  if (const Condition comparison = partir_condicion(row.tpreg); comparison.position > 0) {
    definition.campocmp = field_at(comparison, infotype);
    definition.vlrcmp = percent_part(row.tpreg);
  }
  if (contains_any_case(row.descripcion, "Omitir")) {
    const Condition omission = partir_condicion(row.descripcion);
    definition.campoomit = field_at(omission, infotype);
    definition.vlromit = omission.value;
    definition.operador = omission.relation;
  }
  return definition;
}

void armar_cambios(const Definition& read, const Definition& now, const Infotype& infotype, Plx& row) {
  // Copied before armar_infotipo overwrites the row, as the lines below restore texts from it.
  // This keeps a comparison on a place where no field was found: it reads as blank, and writing it
  // anew would lose it.
  const Plx stored = row;
  armar_infotipo(now, infotype, row);
  const auto as_read = [&](auto... parts) { return ((read.*parts == now.*parts) && ...); };
  using D = Definition;
  if (as_read(&D::infotipo, &D::campocmp, &D::vlrcmp)) row.tpreg = stored.tpreg;
  // A new priority changes the name's end alone.
  if (as_read(&D::infotipo)) row.nom_campo = concat(before(stored.nom_campo, '%'), priority_suffix(now.prioridad));
  // Comes after the line above, which it overrides when the priority is unchanged as well. With
  // priority 3 changed to 7, "IT01_000045%003%" becomes "IT01_000045%007%"; unchanged, the name
  // stays byte for byte.
  if (as_read(&D::infotipo, &D::prioridad)) row.nom_campo = stored.nom_campo;
  if (as_read(&D::campoomit, &D::operador, &D::vlromit)) row.descripcion = stored.descripcion;
  if (as_read(&D::infotipo)) std::tie(row.pos_i, row.longitud) = std::tie(stored.pos_i, stored.longitud);
  if (as_read(&D::archivo)) {
    std::tie(row.relacion, row.archivo_rel, row.campo_rel) =
        std::tie(stored.relacion, stored.archivo_rel, stored.campo_rel);
  }
}

// Works on a copy and compares only the record type, description and name. "IT01(099,003)%X" with
// no such field would be written as "IT01", so the answer is false.
bool reads_back_whole(const Plx& row, const Infotype& infotype) {
  Plx again = row;
  armar_infotipo(leer_infotipo(row, infotype), infotype, again);
  return again.tpreg == row.tpreg && again.descripcion == row.descripcion && again.nom_campo == row.nom_campo;
}

}  // namespace quor::infotypes
