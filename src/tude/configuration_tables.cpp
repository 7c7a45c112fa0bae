#include "tude/configuration_tables.h"

#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/inventory.h"

namespace quor::tude {
namespace {

// Typed as its columns are, and cut nowhere: another program may have stored a text wider than the record's field.
Values typed(const Schema& table, Values row) {
  for (std::size_t at = 0; at < row.size(); ++at) {
    const Value::Type type = table.columns()[at].type;
    if (type == Value::Type::integer) row[at] = row[at].integer();
    if (type == Value::Type::real) row[at] = row[at].real();
  }
  return row;
}

template <class Record, const Key& key>
constexpr KnownTable known() {
  return {.schema = &Record::table,
          .read =
              [] {
                const Schema& table = Record::table;
                const std::vector<std::string> order = table.sort_keys(table.total_order(split(key.columns, ",")));
                Rows rows = run_sql(concat("SELECT ", table.column_list(), " FROM ", table.name(), " ORDER BY ",
                                           join(order, ", ")))
                                .rows;
                for (Values& row : rows) row = typed(table, std::move(row));
                return rows;
              },
          .add =
              [](const Rows& rows) {
                for (const Values& row : rows) Record::table.insert_row(typed(Record::table, row));
              }};
}

constexpr KnownTable known_tables[] = {known<Vrf, Vrf::vrfllave>(), known<Vrk, Vrk::vrkllave>(),
                                       known<Vrh, Vrh::vrhllave>(), known<Frf, Frf::frfllave>(),
                                       known<Wrk, Wrk::wrkllave>()};

const KnownTable* find_table(std::string_view quoted_code) {
  for (const KnownTable& table : known_tables) {
    if (quoted_code == concat('\'', table.schema->name(), '\'')) return &table;
  }
  return nullptr;
}

}  // namespace

TableList tables_of_filter(std::string_view filter) {
  constexpr std::string_view opening = "ARCHIVOIN(";
  const std::string text = upper(replace_all(filter, " ", ""));
  if (!text.starts_with(opening) || !text.ends_with(')')) return {};

  TableList tables;
  for (const std::string& code : split(text.substr(opening.size(), text.size() - opening.size() - 1), ",")) {
    const KnownTable* const table = find_table(code);
    if (table == nullptr) return {};
    tables.push_back(table);
  }
  return tables;
}

Configuration read_tables(const TableList& tables) {
  Transaction transaction;  // so that all are read as of one moment
  Configuration configuration;
  for (const KnownTable* table : tables) configuration.push_back({table, table->read()});
  transaction.commit();
  return configuration;
}

bool replace_tables(const Configuration& configuration) {
  Replacement replacement;
  for (const auto& [table, rows] : configuration) {
    run_sql("DELETE FROM " + table->schema->name());
    table->add(rows);
  }
  for (const TableContent& content : configuration) content.table->schema->delete_orphans();
  return replacement.commit();
}

}  // namespace quor::tude
