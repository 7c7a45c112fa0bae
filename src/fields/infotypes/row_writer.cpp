#include "fields/infotypes/row_writer.h"

#include "fields/infotypes/rules.h"

namespace quor::infotypes {
namespace {

constexpr std::int32_t numbering_step = 5;

// Letter case counts here: two comparison values may differ in nothing else.
bool same_record_type(const Plx& a, const Plx& b) { return clip(a.tpreg) == clip(b.tpreg); }

bool was_read_into(const Mapping& mapping, const Plx& row) {
  const auto came_from_it = [&](const auto& read) {
    return !blank(read.campoplxant) && same_name(read.campoplxant, row.nom_campo);
  };
  return std::ranges::any_of(mapping.keys, came_from_it) || std::ranges::any_of(mapping.fields, came_from_it);
}

// Deletes the group but for its main row, and gives the number that this is to take.
std::int32_t borrar_infotipo(const Plx& main, const Plx& before, const Mapping& mapping) {
  std::int32_t highest = 0;
  for (const Plx& row : Plx::table.rows(Plx::plxllave, {main.politica})) {
    if (row.cns == main.cns) continue;
    const bool in_group = same_record_type(row, main);
    const bool left_behind = is_main_row(before) && same_record_type(row, before) && was_read_into(mapping, row);
    if (in_group || left_behind) Plx::table.remove(row);
    if (!in_group) highest = row.cns;
  }
  return highest == 0 ? 1 : highest + numbering_step;
}

// A component that nothing feeds keeps its place in the rule.
std::string armar_llave(const std::vector<KeyRow>& keys, std::int32_t main_cns) {
  std::vector<std::string> items(keys.size());
  std::ranges::transform(keys, items.begin(), [&](const KeyRow& key) { return row_name(key.camporel, main_cns); });
  return key_rule(items);
}

Plx renumbered(Plx main, std::int32_t cns, const Mapping& mapping) {
  const std::string name = main.nom_campo.str();
  const std::string priority = name.substr(std::min(name.find('%'), name.size()));
  main.cns = cns;
  main.nom_campo = row_name(infotype_of(main.tpreg), cns) + priority;
  main.regla = armar_llave(mapping.keys, cns);
  return main;
}

// A key row is a field row that has no rule at all.
FieldRow as_field(const KeyRow& key) {
  const std::string_view component = key.campoll;
  return {.campoinfo = key.camporel,
          .descripcion = key.descripcion,
          .camporel = component.substr(component.find(':') + 1),
          .posi = key.posi,
          .lng = key.lng};
}

// Reading a group lists its key rows among the fields as well; `feeder` tells who feeds a key now, or who did.
bool repeats_a_key(const FieldRow& field, const Mapping& mapping, const auto& feeder) {
  return same_name(field.tpregla, "No") && std::ranges::any_of(mapping.keys, [&](const KeyRow& key) {
           return same_name(field.camporel, as_field(key).camporel) && same_name(field.campoinfo, feeder(key));
         });
}

bool is_named_by_a_rule(const FieldRow& field, const Mapping& mapping) {
  return std::ranges::any_of(mapping.fields, [&](const FieldRow& ruled) {
    return std::ranges::any_of(rule_type(ruled.tpregla).fields_named(ruled.funcion),
                               [&](const std::string& name) { return same_name(name, field.campoinfo); });
  });
}

std::vector<FieldRow> rows_to_write(const Mapping& mapping) {
  const auto feeds_now = [](const KeyRow& key) { return clip(key.camporel); };
  const auto fed_before = [](const KeyRow& key) { return field_of(key.campoplxant); };

  std::vector<FieldRow> rows;
  for (const KeyRow& key : mapping.keys) {
    if (!blank(key.camporel)) rows.push_back(as_field(key));
  }
  for (FieldRow field : mapping.fields) {
    if (blank(field.tpregla) || blank(field.campoinfo) || repeats_a_key(field, mapping, feeds_now)) continue;
    if (repeats_a_key(field, mapping, fed_before)) {
      if (!is_named_by_a_rule(field, mapping)) continue;
      field.camporel.clear();  // the rule still needs to know where the field lies
    }
    rows.push_back(std::move(field));
  }
  return rows;
}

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

}  // namespace

Plx grabar_infotipo(const Plx& main, const Plx& before, const Mapping& mapping) {
  if (!is_main_row(main) || mapping.fields.empty()) return main;

  Transaction transaction;
  const Plx head = renumbered(main, borrar_infotipo(main, before, mapping), mapping);
  Plx::table.update(main, head);  // in place, so that it keeps the columns that only other modules know
  Plx last = head;
  for (const FieldRow& field : rows_to_write(mapping)) {
    last = member_of(head, field, last.cns + numbering_step);
    Plx::table.add(last);
  }
  transaction.commit();
  return last;
}

}  // namespace quor::infotypes
