// Which field of an infotype feeds each key component and each field of its destination file.
#pragma once

#include "fields/infotypes/texts.h"

namespace quor::infotypes {

// A row of QVRK: a component of the destination's primary key.
struct KeyRow {
  Text<20> campoll;   // the component, with its table prefix
  Text<20> camporel;  // the infotype's field; empty when none feeds it
  Text<40> descripcion;
  Text<20> campoplx;  // the name of its row in PLX
  std::int32_t posi = 0;
  std::int32_t lng = 0;
  std::int32_t cns = 0;  // its place in the key
  Text<20> campoplxant;  // that name as it was read
};

// A row of QVRHI: a destination field, an infotype's field, or a pair of them.
struct FieldRow {
  Text<20> tpregla;  // empty until somebody edits the row
  Text<20> campoinfo;
  Text<40> descripcion;
  Text<20> camporel;  // the destination's field
  Text<20> campoplx;
  std::int32_t posi = 0;
  std::int32_t lng = 0;
  std::int32_t cns = 0;  // stays with the row when the rows are sorted
  Text<20> campoplxant;
  Text<255> funcion;
};

struct Mapping {
  Plx main;                // as it was stored when its form opened; a new row is no main row
  std::vector<Plx> group;  // the key rows and field rows of `main`, as they were read
  Text<8> archivo;         // the destination file
  std::vector<KeyRow> keys;
  std::vector<FieldRow> fields;
  std::vector<std::string> as_read;  // the group as the windows first wrote it back, but for its numbers
};

// The row that the windows write for `field` in the group of `main`.
Plx member_of(const Plx& main, const FieldRow& field, std::int32_t cns);
// Whether `row` is a key row or a field row of the group of the stored main row `main`, as the windows would write
// it again but for the letter case of its infotype. Another row that has the record type holds what they don't show,
// and they leave it alone.
bool is_member(const Plx& row, const Plx& main);
// The key rows and field rows of the stored main row `main`, in the order of their names.
std::vector<Plx> read_group(const Plx& main);

// The destination's key and fields, fed as the stored main row `main` and its group tell when they are for that
// destination.
Mapping read_mapping(std::string_view destination, const Infotype& infotype, const Plx& main);

// These two replace the row of the same number.
void put(Mapping& mapping, const KeyRow& key);
// Also adds a row for each field that its rule names and the mapping lacks, and sorts the rows again.
void put(Mapping& mapping, const FieldRow& field, const Infotype& infotype);

// "LLAVE(a,b)"; empty without items.
std::string key_rule(const std::vector<std::string>& items);

}  // namespace quor::infotypes
