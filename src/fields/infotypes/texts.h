// The texts in which an infotype's main row is stored. The suite's import programs read them: every byte counts.
#pragma once

#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/policies.h"

namespace quor::infotypes {

// What a value may not hold, since reading it back would stop there.
inline constexpr std::string_view comparison_delimiters = "%";
inline constexpr std::string_view list_delimiters = ",()";

// An infotype as the dictionary has it. Both parts are empty for one that it lacks.
struct Infotype {
  // Null when there is no such field.
  const Vrh* field(std::string_view name) const;

  Vrf file;
  std::vector<Vrh> fields;
};

Infotype read_infotype(std::string_view code);

// What a main row says.
struct Definition {
  bool operator==(const Definition&) const = default;

  Text<20> infotipo;
  Text<8> archivo;  // the destination file
  std::int32_t prioridad = 0;
  Text<20> campocmp;
  Text<20> vlrcmp;
  Text<20> campoomit;
  Text<2> operador;
  Text<20> vlromit;
};

bool has_marker(const Plx& row);
// A marked row that has a record type. Its group is the policy's rows of that type.
bool is_main_row(const Plx& row);
// Whether two record types are one. The infotype is a file of the dictionary, whose codes ignore letter case;
// the rest is compared with the records byte for byte, so that two comparison values may differ in letter case alone.
bool same_record_type(std::string_view a, std::string_view b);
// Whether `row` is a key row or a field row of the group of the stored main row `main`.
bool belongs_to(const Plx& row, const Plx& main);
// Whether writing `main` would take the place of `row`: another row that has its record type.
bool gives_way_to(const Plx& row, const Plx& main);

// "CEDULA_000045", for a field of the group whose main row is number 45.
std::string row_name(std::string_view field, std::int32_t main_cns);
// Why that row could not keep its name whole, which the main row's key rule gives; empty when it can.
std::string refusal_of_row_name(std::string_view field, std::int32_t main_cns);
// A name reads back only up to its first "_".
std::string_view field_of(std::string_view row_name);
// The infotype's field that the name gives whole, or before its final "_" and six digits; or else as above.
std::string_view field_of(std::string_view row_name, const Infotype& infotype);
std::string_view infotype_of(std::string_view record_type);

// From the first "(" through the first ")", or to the end. Empty without a "(".
std::string_view parenthesised(std::string_view text);
// What stands between its commas. Values are stored bare, so a quote is a character like any other.
std::vector<std::string> list_items(std::string_view text);

// Whether the stored key rule names the keys that `rule` names, as the windows read it: its prefix in any letter case,
// its items trimmed and cut to a row's name, and what follows its list aside.
bool reads_as_key_rule(std::string_view stored, std::string_view rule);

// "IT01", or with a comparison "IT01(012,003)%VALUE".
std::string record_type(const Definition& definition, const Infotype& infotype);
// Writes every text of the main row but its key rule.
void armar_infotipo(const Definition& definition, const Infotype& infotype, Plx& row);
Definition leer_infotipo(const Plx& row, const Infotype& infotype);
// The same, into the stored main row `row` that reads as `read`: each of its texts whose parts the user left as read
// stays as it is stored, though the window could not place all of it.
void armar_cambios(const Definition& read, const Definition& now, const Infotype& infotype, Plx& row);
// Whether the window shows all that the stored main row says.
bool reads_back_whole(const Plx& row, const Infotype& infotype);

}  // namespace quor::infotypes
