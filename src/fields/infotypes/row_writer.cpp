#include "fields/infotypes/row_writer.h"

#include "fields/infotypes/rules.h"

namespace quor::infotypes {
namespace {

constexpr std::int32_t numbering_step = 5;

bool writes_anything(const Plx& main, const Mapping& mapping) { return is_main_row(main) && !mapping.fields.empty(); }

std::vector<Values> as_values(const std::vector<Plx>& rows) {
  std::vector<Values> all(rows.size());
  std::ranges::transform(rows, all.begin(), [](const Plx& row) { return Plx::table.values(row); });
  return all;
}

// Somebody else's work is never replaced unseen.
void require_as_read(const std::vector<Plx>& read, const std::vector<Plx>& now) {
  if (as_values(read) != as_values(now)) throw DatabaseError(DatabaseError::row_changed, Plx::table.name());
}

std::int32_t number_after_the_others(const Plx& main) {
  std::int32_t highest = 0;
  for (const Plx& row : Plx::table.rows(Plx::plxllave, {main.politica})) {
    if (row.cns != main.cns) highest = std::max(highest, row.cns);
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

// Reading a group lists its key rows among the fields as well; `feeds` tells whether the field feeds a key now, or
// whether it was read from that key's row.
bool repeats_a_key(const FieldRow& field, const Mapping& mapping, const auto& feeds) {
  return same_name(field.tpregla, "No") && std::ranges::any_of(mapping.keys, [&](const KeyRow& key) {
           return same_name(field.camporel, as_field(key).camporel) && feeds(field, key);
         });
}

bool is_named_by_a_rule(const FieldRow& field, const Mapping& mapping) {
  return std::ranges::any_of(mapping.fields, [&](const FieldRow& ruled) {
    return std::ranges::any_of(rule_type(ruled.tpregla).fields_named(ruled.funcion),
                               [&](const std::string& name) { return same_name(name, field.campoinfo); });
  });
}

std::vector<FieldRow> rows_to_write(const Mapping& mapping) {
  const auto feeds_now = [](const FieldRow& field, const KeyRow& key) {
    return same_name(field.campoinfo, key.camporel);
  };
  const auto fed_before = [](const FieldRow& field, const KeyRow& key) {
    return !blank(key.campoplxant) && same_name(field.campoplxant, key.campoplxant);
  };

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

std::vector<Plx> displaced_rows(const Plx& main, const Mapping& mapping) {
  if (!writes_anything(main, mapping)) return {};
  std::vector<Plx> rows = Plx::table.rows(Plx::plxllave1, {main.politica});
  std::erase_if(rows, [&](const Plx& row) {
    return !gives_way_to(row, main) || std::ranges::find(mapping.group, row.cns, &Plx::cns) != mapping.group.end();
  });
  return rows;
}

std::string refusal_of_names(const Plx& main, const Mapping& mapping) {
  if (!writes_anything(main, mapping)) return {};
  for (const FieldRow& row : rows_to_write(mapping)) {
    if (std::string refusal = refusal_of_row_name(row.campoinfo, main.cns); !refusal.empty()) return refusal;
  }
  return {};
}

Plx grabar_infotipo(const Plx& main, const Mapping& mapping, const std::vector<Plx>& displaced) {
  if (!writes_anything(main, mapping)) return main;

  Transaction transaction;
  require_as_read(mapping.group, read_group(mapping.main));
  require_as_read(displaced, displaced_rows(main, mapping));
  for (const Plx& row : mapping.group) Plx::table.remove(row);
  for (const Plx& row : displaced) Plx::table.remove(row);
  const Plx head = renumbered(main, number_after_the_others(main), mapping);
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
