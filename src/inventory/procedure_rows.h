// Stores the procedures found: as work variables, or in the procedure catalogue. Only the described ones are stored.
#pragma once

#include "inventory/procedure_search.h"
#include "inventory/work_variables.h"

namespace quor {

// The procedure inventory's rights hold for whoever runs it.
inline constexpr std::string_view procedure_inventory = "Quor:GenAPR";

bool is_procedure_type(std::string_view type);

// The search that a type of work variable asks for, in every export file of the folder or in the one named.
ProcedureSearch search_for(std::string_view type, std::string_view folder, std::optional<std::string_view> export_file,
                           Trace trace);

// Each is one replacement, and false when it added no row and left every row as it was.
// Only the described procedures are stored, and a replaced one keeps its rows unless it is stored again.
[[nodiscard]] bool store_procedures(const std::vector<SuiteProcedure>& procedures, std::string_view type,
                                    Earlier earlier, Trace trace);

// Rows that the catalogue has stay as they are, unless it is emptied first.
[[nodiscard]] bool catalogue_procedures(const std::vector<SuiteProcedure>& procedures, bool empties_first);

}  // namespace quor
