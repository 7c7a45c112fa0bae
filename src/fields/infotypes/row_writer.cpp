#include "fields/infotypes/row_writer.h"

#include <ranges>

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

// The number after those of the policy's rows, but for the row numbered `besides`.
std::int32_t number_after_the_others(const Plx& main, std::int32_t besides) {
  std::int32_t highest = 0;
  for (const Plx& row : Plx::table.rows(Plx::plxllave, {main.politica})) {
    if (row.cns != besides) highest = std::max(highest, row.cns);
  }
  return highest == 0 ? 1 : highest + numbering_step;
}

// A stored row as the windows would write it again: they show all of it but the letter case of its infotype.
Plx as_written(Plx row, const Plx& stored_main) {
  row.tpreg = stored_main.tpreg;
  return row;
}

bool same_but_number(Plx row, const Plx& other) {
  row.cns = other.cns;
  return Plx::table.values(row) == Plx::table.values(other);
}

// The row of one pair of fields, whose rule or place may have changed. A key row has no rule at all.
bool same_pair(const Plx& row, const Plx& other) {
  return row.nom_campo == other.nom_campo && row.campo_rel == other.campo_rel &&
         row.regla.str().empty() == other.regla.str().empty();
}

// Takes out of `stored` and `rows` each pair of rows that match, and hands it to `keep`.
void pair_off(std::vector<Plx>& stored, std::vector<Plx>& rows, const auto& match, const auto& keep) {
  std::erase_if(rows, [&](const Plx& row) {
    const auto old = std::ranges::find_if(stored, [&](const Plx& any) { return match(any, row); });
    if (old == stored.end()) return false;
    keep(*old, row);
    stored.erase(old);
    return true;
  });
}

// A component that nothing feeds keeps its place in the rule.
std::string armar_llave(const std::vector<KeyRow>& keys, std::int32_t main_cns) {
  std::vector<std::string> items(keys.size());
  std::ranges::transform(keys, items.begin(), [&](const KeyRow& key) { return row_name(key.camporel, main_cns); });
  return key_rule(items);
}

// The name and the key rule keep the form in which they were stored while they give the number and the keys.
Plx renumbered(Plx main, std::int32_t cns, const Mapping& mapping) {
  const std::string name = main.nom_campo.str();
  const std::size_t priority = std::min(name.find('%'), name.size());
  main.cns = cns;
  const std::string named = row_name(infotype_of(main.tpreg), cns);
  if (!same_name(name.substr(0, priority), named)) main.nom_campo = named + name.substr(priority);
  if (const std::string rule = armar_llave(mapping.keys, cns); !reads_as_key_rule(main.regla, rule)) main.regla = rule;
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

// The main row numbered `cns`, and its key and field rows after it.
std::vector<Plx> numbered_group(const Plx& main, std::int32_t cns, const Mapping& mapping) {
  std::vector<Plx> rows{renumbered(main, cns, mapping)};
  for (const FieldRow& field : rows_to_write(mapping)) {
    rows.push_back(member_of(rows.front(), field, rows.back().cns + numbering_step));
  }
  return rows;
}

// The texts of a group's rows, but for the numbers that its place gives them, in an order of their own.
std::vector<std::string> unnumbered(const Plx& head, const std::vector<Plx>& rows) {
  const std::string number = concat('_', zero_padded(head.cns, 6));
  std::vector<std::string> texts;
  for (Plx row : rows) {
    row.cns = 0;
    row.nom_campo = replace_all(row.nom_campo.str(), number, "_#");
    row.regla = replace_all(row.regla.str(), number, "_#");
    std::vector<std::string> cells;
    for (const Value& cell : Plx::table.values(row)) cells.push_back(cell.text());
    texts.push_back(join(cells, "|"));
  }
  std::ranges::sort(texts);
  return texts;
}

std::vector<std::string> stored_group(const Mapping& mapping) {
  std::vector<Plx> stored;
  for (const Plx& row : mapping.group) stored.push_back(as_written(row, mapping.main));
  stored.push_back(mapping.main);
  return unnumbered(mapping.main, stored);
}

}  // namespace

std::vector<Plx> displaced_rows(const Plx& main, const Mapping& mapping) {
  if (!writes_anything(main, mapping)) return {};
  std::vector<Plx> rows = Plx::table.rows(Plx::plxllave1, {main.politica});
  std::vector<Plx> heads{main};
  std::ranges::copy_if(rows, std::back_inserter(heads),
                       [&](const Plx& row) { return has_marker(row) && gives_way_to(row, main); });
  std::erase_if(rows, [&](const Plx& row) {
    const bool is_of_a_group =
        has_marker(row) || std::ranges::any_of(heads, [&](const Plx& head) { return is_member(row, head); });
    return !gives_way_to(row, main) || !is_of_a_group ||
           std::ranges::find(mapping.group, row.cns, &Plx::cns) != mapping.group.end();
  });
  return rows;
}

std::vector<Plx> rows_left_behind(const Plx& main, const Mapping& mapping) {
  if (!writes_anything(main, mapping) || !is_main_row(mapping.main) ||
      same_record_type(main.tpreg, mapping.main.tpreg)) {
    return {};
  }
  std::vector<Plx> rows = Plx::table.rows(Plx::plxllave1, {main.politica});
  std::erase_if(rows, [&](const Plx& row) {
    return !belongs_to(row, mapping.main) ||
           std::ranges::find(mapping.group, row.cns, &Plx::cns) != mapping.group.end();
  });
  return rows;
}

std::vector<std::string> rewritten(const Plx& main, const Mapping& mapping) {
  const std::vector<Plx> rows = numbered_group(main, main.cns, mapping);
  return unnumbered(rows.front(), rows);
}

void note_as_read(Mapping& mapping) {
  mapping.as_read =
      writes_anything(mapping.main, mapping) ? rewritten(mapping.main, mapping) : std::vector<std::string>{};
}

bool reads_back_whole(const Mapping& mapping) {
  return mapping.as_read.empty() || mapping.as_read == stored_group(mapping);
}

bool take_stored_group(Mapping& mapping, const Plx& main) {
  const std::vector<std::string> before = stored_group(mapping);
  const bool read_whole = reads_back_whole(mapping);
  mapping.main = main;
  mapping.group = read_group(main);
  if (read_whole && !mapping.as_read.empty()) mapping.as_read = stored_group(mapping);
  return stored_group(mapping) != before;
}

std::string refusal_of_names(const Plx& main, const Mapping& mapping) {
  if (!writes_anything(main, mapping)) return {};
  for (const FieldRow& row : rows_to_write(mapping)) {
    if (std::string refusal = refusal_of_row_name(row.campoinfo, main.cns); !refusal.empty()) return refusal;
  }
  return {};
}

Plx grabar_infotipo(const Plx& main, const Mapping& mapping, const std::vector<Plx>& displaced,
                    const std::vector<Plx>& carried) {
  if (!writes_anything(main, mapping)) return main;

  Transaction transaction;
  require_as_read(mapping.group, read_group(mapping.main));
  require_as_read(displaced, displaced_rows(main, mapping));
  const std::vector<std::string> texts = rewritten(main, mapping);
  const bool unchanged = texts == stored_group(mapping) || texts == mapping.as_read;
  if (displaced.empty() && carried.empty() && main.cns == mapping.main.cns && unchanged) {
    Plx::table.update(main, mapping.main);  // what the windows proposed for it, the group already has
    transaction.commit();
    return mapping.main;
  }

  for (const Plx& row : displaced) Plx::table.remove(row);
  // A stored main row keeps its number, and so its rows their names; the rows that the user left as they were keep
  // every byte, and those of a changed pair their numbers.
  const std::int32_t cns = has_marker(mapping.main) ? main.cns : number_after_the_others(main, main.cns);
  const std::vector<Plx> group = numbered_group(main, cns, mapping);
  Plx::table.update(main, group.front());  // in place, so that it keeps the columns that only other modules know
  std::vector<Plx> stored = mapping.group;
  std::vector<Plx> rows(group.begin() + 1, group.end());
  pair_off(
      stored, rows, [&](const Plx& old, const Plx& row) { return same_but_number(as_written(old, mapping.main), row); },
      [](const Plx&, const Plx&) {});
  pair_off(stored, rows, same_pair, [](const Plx& old, Plx row) {
    row.cns = old.cns;
    if (same_record_type(old.tpreg, row.tpreg)) row.tpreg = old.tpreg;  // its infotype in its own letter case
    Plx::table.update(old, row);
  });
  for (const Plx& row : stored) Plx::table.remove(row);
  Plx last = group.front();
  for (Plx row : rows) {
    row.cns = number_after_the_others(main, 0);
    Plx::table.add(row);
    last = row;
  }
  for (const Plx& row : carried) {
    Plx moved = row;
    moved.tpreg = group.front().tpreg;
    Plx::table.update(row, moved);
  }
  transaction.commit();
  return last;
}

}  // namespace quor::infotypes
