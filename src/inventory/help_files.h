#pragma once

#include <map>
#include <set>

#include "platform/suite/tables/inventory.h"

namespace quor {

// Pairs files with the procedures whose help document their names contain, however many procedures there are.
class HelpFiles {
 public:
  // `procedures` are work variables, whose attribute names their help document.
  explicit HelpFiles(std::vector<Wrk> procedures);

  // A row of the type for each of those procedures, in their order.
  std::vector<Wrk> rows_for(std::string_view file, std::string_view type) const;

 private:
  std::vector<Wrk> procedures_;
  std::multimap<std::string, std::size_t, std::less<>> by_document_;  // in capitals, to its place among them
  std::set<std::size_t> sizes_;                                       // of those names
};

}  // namespace quor
