// The tables that TUDE carries from one installation to another.
#pragma once

#include "platform/database/schema.h"

namespace quor::tude {

using Rows = std::vector<Values>;

struct KnownTable {
  const Schema* schema;
  Rows (*read)();                 // in key order
  void (*add)(const Rows& rows);  // throws DatabaseError where a key is taken
};

struct TableContent {
  const KnownTable* table;
  Rows rows;
};

using TableList = std::vector<const KnownTable*>;
using Configuration = std::vector<TableContent>;

// The tables that "ARCHIVO IN('VRF','VRK')" names. None when the filter says anything else.
TableList tables_of_filter(std::string_view filter);

// Each of these is one transaction, and throws DatabaseError.
Configuration read_tables(const TableList& tables);
// One Replacement: false, and nothing changed, when the configuration holds no row.
[[nodiscard]] bool replace_tables(const Configuration& configuration);

}  // namespace quor::tude
