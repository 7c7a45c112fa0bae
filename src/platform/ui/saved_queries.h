#pragma once

#include "platform/ui/managers.h"

namespace quor {

struct QueryTerm {
  std::string column;
  std::string comparison;
  std::string value;
};
using QueryTerms = std::vector<QueryTerm>;

struct NamedQuery {
  std::string name;
  QueryTerms terms;
};

// The queries of one family, in name order. They are a single INI entry, so that a change is one write.
class SavedQueries {
 public:
  SavedQueries(std::string family, const IniManager& ini) : family_(std::move(family)), ini_(ini) {}

  std::vector<NamedQuery> all() const;
  // Replaces the one of that name, in any letter case.
  void save(const NamedQuery& query) const;
  void remove(std::string_view name) const;

 private:
  std::vector<NamedQuery> all_but(std::string_view name) const;
  void store(const std::vector<NamedQuery>& queries) const;

  std::string family_;
  const IniManager& ini_;
};

}  // namespace quor
