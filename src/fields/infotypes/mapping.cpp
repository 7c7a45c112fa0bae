/*
 * Turns a stored main row and its group into the lists of keys and fields that the windows edit,
 * takes edited rows back in, and builds PLX rows from them. read_mapping() comes first: it takes
 * the destination's key components and fields from the dictionary and lays the stored rows over
 * them. put() then finds a row by its cns, so merging and sorting must leave the numbers alone.
 * member_of() gives a field its stored shape and is_member() tests stored rows by rebuilding them
 * with it, so changing one changes which rows count as the group's.
 */
#include "fields/infotypes/mapping.h"

#include <tuple>

#include "fields/infotypes/rules.h"
#include "platform/suite/wopa.h"

namespace quor::infotypes {
namespace {

template <class Row>
std::int32_t next_number(const std::vector<Row>& rows) {
  // Field rows are appended or replaced but never taken out, so this number is free in whatever
  // order they stand: after rows 1 to 3 comes 4.
  return static_cast<std::int32_t>(rows.size()) + 1;
}

// The first key whose description says PRIMARY, in any letter case, lists the components in
// parentheses. Without such a key the mapping has no key rows.
std::vector<std::string> primary_key(std::string_view file) {
  for (const Vrk& key : Vrk::table.rows(Vrk::vrkllave, {file})) {
    if (contains_any_case(key.descripcion, "PRIMARY")) return o_buscagr(parenthesised(key.descripcion));
  }
  return {};
}

// A key keeps what its stored row says; the dictionary tells only of one that has none.
void feed(KeyRow& key, std::string_view name, const Infotype& infotype, const std::vector<Plx>& stored) {
  key.camporel = field_of(name, infotype);
  key.campoplx = key.campoplxant = name;
  const auto row = std::ranges::find_if(stored, [&](const Plx& any) { return same_name(any.nom_campo, key.campoplx); });
  if (row != stored.end()) {
    key.descripcion = row->descripcion;
    key.posi = row->pos_i;
    key.lng = row->longitud;
  } else if (const Vrh* field = infotype.field(key.camporel)) {
    key.descripcion = field->descripcion;
    key.posi = field->posini;
    key.lng = field->longitud;
  }
}

std::vector<KeyRow> cargar_llaves(std::string_view destination, std::string_view rule, const Infotype& infotype,
                                  const std::vector<Plx>& stored) {
  const std::vector<std::string> components = primary_key(destination);
  std::vector<std::string> names = list_items(contains_any_case(rule, "LLAVE(") ? rule : "");
  // Keeps names[at] within bounds: a short rule leaves the last components unfed, a long one loses
  // its surplus. Three components and two names give a third key row with a blank camporel.
  names.resize(components.size());

  std::vector<KeyRow> keys;
  for (std::size_t at = 0; at < components.size(); ++at) {
    if (blank(components[at])) continue;
    keys.push_back({.campoll = components[at], .cns = static_cast<std::int32_t>(at) + 1});
    if (!blank(names[at])) feed(keys.back(), trim(names[at]), infotype, stored);
  }
  return keys;
}

FieldRow leer_campo_existente(const Plx& row, std::int32_t number, const Infotype& infotype) {
  const Rule rule = separar_regla(row.regla);
  return {.tpregla = rule.type,
          .campoinfo = field_of(row.nom_campo, infotype),
          .descripcion = row.descripcion,
          .camporel = clip(row.campo_rel),
          .campoplx = row.nom_campo,
          .posi = row.pos_i,
          .lng = row.longitud,
          .cns = number,
          .campoplxant = row.nom_campo,
          .funcion = rule.funcion};
}

// A pair that is stored both as a key and with a rule gives one row: the rule's, which is written later.
void mezclar_campos(std::vector<FieldRow>& fields, const std::vector<Plx>& stored, const Infotype& infotype) {
  for (const Plx& row : stored) {
    const FieldRow read = leer_campo_existente(row, next_number(fields), infotype);
    const auto pair = std::ranges::find_if(fields, [&](const FieldRow& field) {
      return same_name(field.camporel, read.camporel) && same_name(field.campoinfo, read.campoinfo);
    });
    // A dictionary field starts with a blank campoinfo, so a stored row that has one is appended
    // beside it. On a match the row is read again under the number it replaces, because the number
    // in `read` belongs to the next row appended.
    if (pair == fields.end()) {
      fields.push_back(read);
    } else {
      *pair = leer_campo_existente(row, pair->cns, infotype);
    }
  }
}

// By the infotype's field, descending, which leaves last the destination fields that nothing feeds.
void sort_fields(std::vector<FieldRow>& fields) {
  // ZB comes before AA, and AA before a blank. Equal names go by camporel upwards and then by the
  // unique cns, which fixes the order although the sort isn't stable.
  std::ranges::sort(fields, [](const FieldRow& a, const FieldRow& b) {
    return std::tuple(upper(b.campoinfo), upper(a.camporel), a.cns) <
           std::tuple(upper(a.campoinfo), upper(b.camporel), b.cns);
  });
}

std::vector<FieldRow> cargar_campos(std::string_view destination, const std::vector<Plx>& stored,
                                    const Infotype& infotype) {
  std::vector<FieldRow> fields;
  for (const Vrh& field : Vrh::table.rows(Vrh::vrhllave, {destination})) {
    fields.push_back(
        {.descripcion = clip(field.descripcion), .camporel = clip(field.nombre_c), .cns = next_number(fields)});
  }
  // When the dictionary has no fields for the destination, the stored rows stay out too, and the
  // empty list makes the row writer write nothing.
  if (!fields.empty()) mezclar_campos(fields, stored, infotype);
  sort_fields(fields);
  return fields;
}

void agregar_campos_referidos(std::vector<FieldRow>& fields, const FieldRow& ruled, const Infotype& infotype) {
  for (const std::string& name : rule_type(ruled.tpregla).fields_named(ruled.funcion)) {
    const Vrh* const field = infotype.field(name);
    const auto has_it = [&](const FieldRow& row) { return same_name(row.campoinfo, name); };
    if (field == nullptr || std::ranges::any_of(fields, has_it)) continue;
    // The type "No" matters, as the writer skips rows whose type is blank. camporel stays blank
    // because the field serves the rule and feeds no destination field itself.
    fields.push_back({.tpregla = "No",
                      .campoinfo = field->nombre_c,
                      .descripcion = field->descripcion,
                      .campoplx = field->nombre_c,
                      .posi = field->posini,
                      .lng = field->longitud,
                      .cns = next_number(fields),
                      .campoplxant = field->nombre_c});
  }
}

template <class Row>
bool replace_numbered(std::vector<Row>& rows, const Row& row) {
  const auto found = std::ranges::find(rows, row.cns, &Row::cns);
  if (found != rows.end()) *found = row;
  return found != rows.end();
}

}  // namespace

Plx member_of(const Plx& main, const FieldRow& field, std::int32_t cns) {
  Plx row{.politica = main.politica,
          .cns = cns,
          .nom_campo = row_name(field.campoinfo, main.cns),
          .descripcion = field.descripcion,
          .relacion = "Archivo",
          .archivo_rel = main.archivo_rel,
          .campo_rel = field.camporel,
          .pos_i = field.posi,
          .tpreg = main.tpreg,
          .regla = stored_rule(field.tpregla, field.funcion)};
  store(row.longitud, field.lng);
  return row;
}

bool is_member(const Plx& row, const Plx& main) {
  if (!belongs_to(row, main)) return false;
  const Rule rule = separar_regla(row.regla);
  // A key row has no rule at all.
  const FieldRow field{.tpregla = row.regla.str().empty() ? "" : rule.type,
                       .descripcion = row.descripcion,
                       .camporel = row.campo_rel,
                       .posi = row.pos_i,
                       .lng = row.longitud,
                       .funcion = rule.funcion};
  // A column that FieldRow can't carry gets from member_of() what a new row would have, so a
  // stored row with something else there is no member. The name is copied over because campoinfo
  // was left blank, and the record type because its letter case may differ.
  Plx again = member_of(main, field, row.cns);
  again.nom_campo = row.nom_campo;
  again.tpreg = row.tpreg;
  return Plx::table.values(again) == Plx::table.values(row);
}

std::vector<Plx> read_group(const Plx& main) {
  if (!is_main_row(main)) return {};
  std::vector<Plx> rows = Plx::table.rows(Plx::plxllave1, {main.politica});
  std::erase_if(rows, [&](const Plx& row) { return !is_member(row, main); });
  return rows;
}

Mapping read_mapping(std::string_view destination, const Infotype& infotype, const Plx& main) {
  destination = clip(destination);
  std::vector<Plx> group = read_group(main);
  // Rows for another destination would feed fields that this one may lack.
  const bool feeds_it = same_name(main.archivo_rel, destination);
  // Copied before the group is moved into the result. The group is kept even when it is for
  // another destination, since the writer checks it against the database and removes the rows that
  // no longer apply.
  const std::vector<Plx> feeding = feeds_it ? group : std::vector<Plx>{};
  return {.main = main,
          .group = std::move(group),
          .archivo = destination,
          .keys = cargar_llaves(destination, feeds_it ? std::string_view(main.regla) : std::string_view(), infotype,
                                feeding),
          .fields = cargar_campos(destination, feeding, infotype)};
}

void put(Mapping& mapping, const KeyRow& key) { replace_numbered(mapping.keys, key); }

void put(Mapping& mapping, const FieldRow& field, const Infotype& infotype) {
  if (!replace_numbered(mapping.fields, field)) return;
  // Follows the replacement, so that a field the edited row now carries isn't added again.
  agregar_campos_referidos(mapping.fields, field, infotype);
  sort_fields(mapping.fields);
}

// Blank items keep their commas, as a name's place tells its component: a, blank and c give
// "LLAVE(a,,c)".
std::string key_rule(const std::vector<std::string>& items) {
  return items.empty() ? "" : concat("LLAVE(", join(items, ","), ')');
}

}  // namespace quor::infotypes
