/*
 * Copies the rows of a policy list into a text table and hands that to winexpexcel. The shown
 * columns give titles, pictures and order, and each is also resolved once to its position in Plt,
 * by which the rows are then read. Rows come from the browse, so its filter and order are not
 * rebuilt here.
 */
#include "policies/policy_export.h"

#include "platform/suite/list_export.h"
#include "platform/suite/tables/policies.h"
#include "platform/system/paths.h"

namespace quor {

void export_policies(const Browse& policies, const ShownColumns& shown) {
  constexpr std::size_t widest_value = 255;
  std::vector<Browse::Column> all = all_policy_columns();
  // Changes the title in this local copy only; the list on the screen keeps its own.
  all[static_cast<std::size_t>(OfPolicy::user_model)].title = "ECNOEXPORT";

  TextTable table{.title = "Politicas"};
  std::vector<std::size_t> sources;
  // policies and widths run in parallel, so one index serves both and they must be of equal
  // length. A width of 60 goes out as 30.
  for (std::size_t at = 0; at < shown.policies.size(); ++at) {
    const Browse::Column& column = all[static_cast<std::size_t>(shown.policies[at])];
    table.columns.push_back({column.title, shown.widths[at] / 2, column.picture});
    sources.push_back(Plt::table.column_index(column.variable.column()));
  }
  for (const View::Row& policy : policies.all_rows()) {
    TextTable::Row& row = table.rows.emplace_back();
    // Cut to 255 first and clipped after, so that blanks left at the end by the cut go too.
    for (const std::size_t source : sources) row.emplace_back(clip(left(policy.values[source].text(), widest_value)));
  }
  winexpexcel(table, windows_spelling(current_folder()) + "\\vask_BrwPLT");
}

}  // namespace quor
