/*
 * Keeps the named queries of one family in a single INI entry, which is read and rewritten whole.
 * Reading splits the entry at semicolons and each piece at bars; writing escapes names and values
 * first, so that they can't bring in a separator of their own. Saving and removing both load the
 * list afresh, drop the query of that name and store the rest.
 */
#include "platform/ui/saved_queries.h"

#include "platform/database/spanish_order.h"

namespace quor {
namespace {

// Consultas=name|column|comparison|value|column|…;name|…
constexpr std::string_view entry_key = "Consultas";

// The percent sign goes first: done later, it would escape the signs that the other two steps put
// in. "50%|a" becomes "50%25%7Ca".
std::string escaped(std::string_view text) {
  return replace_all(replace_all(replace_all(text, "%", "%25"), "|", "%7C"), ";", "%3B");
}

// Undoes the steps in reverse. A typed "%7C" is stored as "%257C", and decoding "%25" first would
// turn it into a bar.
std::string unescaped(std::string_view text) {
  return replace_all(replace_all(replace_all(text, "%3B", ";"), "%7C", "|"), "%25", "%");
}

std::string written(const NamedQuery& query) {
  std::string text = escaped(query.name);
  for (const QueryTerm& term : query.terms)
    text += concat('|', term.column, '|', term.comparison, '|', escaped(term.value));
  return text;
}

NamedQuery parsed(std::string_view text) {
  const std::vector<std::string> items = split(text, "|");
  NamedQuery query{unescaped(items.front())};
  // Item 0 is the name and triples follow; an incomplete last one is dropped. With 6 items only
  // the triple at 1 is read, as 4 + 2 is not below 6.
  for (std::size_t at = 1; at + 2 < items.size(); at += 3) {
    query.terms.push_back({items[at], items[at + 1], unescaped(items[at + 2])});
  }
  return query;
}

}  // namespace

std::vector<NamedQuery> SavedQueries::all() const {
  std::vector<NamedQuery> queries;
  for (const std::string& text : split(ini_.fetch(family_, entry_key), ";")) {
    // An empty piece would otherwise become a query without a name.
    if (!text.empty()) queries.push_back(parsed(text));
  }
  std::ranges::sort(queries,
                    [](const NamedQuery& a, const NamedQuery& b) { return spanish::compare(a.name, b.name) < 0; });
  return queries;
}

void SavedQueries::save(const NamedQuery& query) const {
  std::vector<NamedQuery> queries = all_but(query.name);
  queries.push_back(query);
  store(queries);
}

void SavedQueries::remove(std::string_view name) const { store(all_but(name)); }

std::vector<NamedQuery> SavedQueries::all_but(std::string_view name) const {
  std::vector<NamedQuery> queries = all();
  std::erase_if(queries, [&](const NamedQuery& query) { return same_name(query.name, name); });
  return queries;
}

void SavedQueries::store(const std::vector<NamedQuery>& queries) const {
  std::vector<std::string> texts(queries.size());
  std::ranges::transform(queries, texts.begin(), written);
  ini_.update(family_, entry_key, join(texts, ";"));
}

}  // namespace quor
