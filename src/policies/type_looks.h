// How the two policy lists present each type of policy.
#pragma once

#include "platform/ui/browse.h"

namespace quor {

// What a list may show of a policy, in the order of the list's row fields.
enum class OfPolicy : std::uint8_t {
  code,
  description,
  type,
  user_model,
  program,
  instruction,
  primary_file,
  word_interface,
  not_compiled,
  folder,
  document_kind,
  key_count,
};

// What a list may show of a policy's field.
enum class OfField : std::uint8_t {
  number,
  full_number,
  name,
  description,
  related_field,
  start,
  length,
  record_type,
  relation,
  function,
  value,
  related_file,
  rule,
  comparison,
  parameter,
};

struct ShownColumns {
  std::vector<OfPolicy> policies;
  std::vector<int> widths;  // of the policies' columns in dialog units, for the export
  std::vector<OfField> fields;
  // The browse's layouts align most numbers at the left, as texts.
  bool policy_numbers_left = false;
  bool field_numbers_left = false;
};

struct TypeLook {
  std::string_view type;
  std::string title;
  std::string order_tab;
  std::string fields_tab;
  const ShownColumns& browse;
  const ShownColumns& selection;
  bool has_fields = false;
  bool has_program = false;
};

// In any letter case. A type that is none of the nine gets everything.
const TypeLook& look_of(std::string_view type);

// One for each OfPolicy, in that order.
std::vector<Browse::Column> all_policy_columns();
std::vector<Browse::Column> policy_columns(const ShownColumns& shown);
std::vector<Browse::Column> field_columns(const ShownColumns& shown);

}  // namespace quor
