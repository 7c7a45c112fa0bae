#pragma once

#include "platform/ui/browse.h"
#include "platform/ui/saved_queries.h"

namespace quor {

// A query by example over some columns of one table. Queries may be saved by name, for every list of their family.
class Query {
 public:
  Query(std::string family, const IniManager& ini, std::vector<Browse::Column> fields)
      : saved_(std::move(family), ini), fields_(std::move(fields)) {}

  // Opens the dialog; or, once there are saved queries, first a menu that offers them.
  void ask();

  // What the user typed is only ever a parameter of it.
  Condition condition() const;
  // Shows the query in words while there is one.
  Control summary() const;

 private:
  const Browse::Column* field_of(const QueryTerm& term) const;
  std::string in_words() const;

  SavedQueries saved_;
  std::vector<Browse::Column> fields_;
  QueryTerms terms_;
};

}  // namespace quor
