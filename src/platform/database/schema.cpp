/*
 * Builds and runs the SQL of one table from its declared columns, keys and rules: creation,
 * indexes, ordered reads, and changes that carry over to child tables. Indexes and listings both
 * take their order from total_order and sort_keys, so that an index can serve the list it was made
 * for. Before an update or delete writes, lock_unchanged finds the stored row, compares it with
 * what the caller read and gives the row id that the statement then uses. The SQL is fitted to the
 * current database's dialect, asked for at each use.
 */
#include "platform/database/schema.h"

#include <map>
#include <tuple>

namespace quor {
namespace {

// "A = ? AND B = ?"
std::string each_equals_parameter(std::span<const std::string> columns, std::string_view separator) {
  std::vector<std::string> terms;
  for (const std::string& column : columns) terms.push_back(column + " = ?");
  return join(terms, separator);
}

// The declared width is left out, so the database may store a longer text than a record holds;
// matching() and lock_unchanged() allow for that. A column that an insert doesn't name gets '' or
// 0, not null.
std::string definition(const Column& column, const Dialect& dialect) {
  if (column.type == Value::Type::text) return concat(column.name, ' ', dialect.text_type, " NOT NULL DEFAULT ''");
  const std::string_view type = column.type == Value::Type::real ? dialect.real_type : dialect.integer_type;
  return concat(column.name, ' ', type, " NOT NULL DEFAULT 0");
}

std::vector<std::string> names_of(const std::vector<Column>& columns) {
  std::vector<std::string> names(columns.size());
  std::ranges::transform(columns, names.begin(), &Column::name);
  return names;
}

}  // namespace

// The list is built from the member columns_, since the parameter has been moved from by then.
// This depends on columns_ being declared before column_list_ in the class.
Schema::Schema(std::string name, std::vector<Column> columns, TableRules rules)
    : name_(std::move(name)),
      columns_(std::move(columns)),
      rules_(std::move(rules)),
      column_list_(join(names_of(columns_), ", ")) {
  // The first unique key in the list becomes the identity, so the order of the declared keys
  // matters. Without one identity_ stays empty: total_order adds nothing, and select_like compares
  // all the columns.
  const auto key = std::ranges::find(rules_.keys, true, &Key::unique);
  if (key != rules_.keys.end()) identity_ = split(key->columns, ",");
}

// Only the name sought is put in upper case, so a column is found only if it was declared in upper
// case.
std::optional<std::size_t> Schema::find_column(std::string_view name) const {
  const auto column = std::ranges::find(columns_, upper(name), &Column::name);
  if (column == columns_.end()) return std::nullopt;
  return column - columns_.begin();
}

// For names that must be there: an unknown one is a mistake in the program, hence logic_error and
// not DatabaseError.
std::size_t Schema::column_index(std::string_view name) const {
  if (const auto index = find_column(name)) return *index;
  throw std::logic_error(concat(name_, " has no column ", name));
}

// With an identity of A, B, the columns B, C become B, C, A: what was asked for keeps its place,
// and only what is missing is appended.
std::vector<std::string> Schema::total_order(std::vector<std::string> columns) const {
  for (const std::string& column : identity_) {
    if (std::ranges::find(columns, column) == columns.end()) columns.push_back(column);
  }
  return columns;
}

// A text column gives two terms where the dialect has a tie key, so terms and columns may differ
// in number. For a text CODE and a number YEAR that is three terms, with `column` 0, 0 and 1; it
// tells which value belongs to each mark.
std::vector<Schema::SortTerm> Schema::sort_terms(std::span<const std::string> columns) const {
  const auto is_text = [this](const std::string& column) {
    const auto at = find_column(column);
    return at && columns_[*at].type == Value::Type::text;
  };
  const std::string_view tie = database().dialect().text_tie_key;
  std::vector<SortTerm> terms;
  for (std::size_t at = 0; at < columns.size(); ++at) {
    const std::string& column = columns[at];
    // A name that the table doesn't know counts as no text and is ordered by as it stands.
    if (!is_text(column)) {
      terms.push_back({column, "?", at});
      continue;
    }
    terms.push_back({sort_prefix(column), sort_prefix("?"), at});
    if (!tie.empty()) terms.push_back({replace_all(tie, "{}", column), replace_all(tie, "{}", "?"), at});
  }
  return terms;
}

std::vector<std::string> Schema::sort_keys(std::span<const std::string> columns) const {
  std::vector<std::string> keys;
  for (SortTerm& each : sort_terms(columns)) keys.push_back(std::move(each.term));
  return keys;
}

// A parameter has its own template: one that repeats its operand, as a CASE does, would turn a
// single "?" into several parameters to bind.
std::string Schema::sort_prefix(std::string_view operand) const {
  const Dialect& dialect = database().dialect();
  return replace_all(operand == "?" ? dialect.text_sort_key_of_parameter : dialect.text_sort_key, "{}", operand);
}

// On either engine, a text that is worked out no longer compares as its column does.
std::vector<std::string> Schema::as_compared(std::vector<std::string> columns) const {
  for (std::string& column : columns) {
    // An index on an expression serves only a condition with the same expression, so index
    // definitions and searches must both get it from here.
    if (column == rules_.exact_column) column = concat('(', column, " || '')");
  }
  return columns;
}

void Schema::create() const {
  const Dialect& dialect = database().dialect();
  std::vector<std::string> definitions;
  for (const Column& column : columns_) definitions.push_back(definition(column, dialect));
  // Rows without a unique key have nothing of their own to tell them apart, so the dialect may add
  // a column for it.
  if (identity_.empty() && !dialect.rowid_column.empty()) definitions.emplace_back(dialect.rowid_column);
  run_sql(concat("CREATE TABLE ", name_, " (", join(definitions, ", "), ")"));
  for (const Key& key : rules_.keys) create_indexes(key);
}

namespace {

// That of a key's order. Earlier ones took the bytes, then expressions that only the module computed alike.
std::string sort_index_name(const Key& key) { return concat(key.name, "_ES"); }
constexpr std::string_view earlier_sort_indexes[] = {"_ORDER", "_SPANISH"};

}  // namespace

// A list of the rows of one parent holds its code to one value, which the index then compares as keys do; the rest
// is in Spanish order.
std::vector<std::string> Schema::index_order(const std::vector<std::string>& columns) const {
  // For a parent column CODE and a key CODE, LINE, the order is CODE as it stands and then the
  // sort keys of LINE. The key must have at least one column.
  const bool of_parent = rules_.parent && same_name(columns.front(), rules_.parent->column);
  if (!of_parent) return sort_keys(columns);
  std::vector<std::string> order = sort_keys(std::span(columns).subspan(1));
  order.insert(order.begin(), columns.front());
  return order;
}

// A key that tells rows apart keeps its index as keys compare; one that only orders a list needs only that order.
void Schema::create_indexes(const Key& key) const {
  const std::vector<std::string> columns = total_order(split(key.columns, ","));
  const std::vector<std::string> order = index_order(columns);
  // The order equals the columns when no text needs a sort expression, as in a key of numbers. One
  // index then serves both searching and listing, and the second is not made.
  if (key.unique || key.found_by_leading || order == columns) {
    run_sql(concat(key.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ", key.name, " ON ", name_, " (",
                   join(as_compared(columns), ", "), ")"));
  }
  if (order != columns) {
    run_sql(concat("CREATE INDEX IF NOT EXISTS ", sort_index_name(key), " ON ", name_, " (", join(order, ", "), ")"));
  }
}

// Only gives the statements, in the order to run them. Once they have run, a call with the new
// index names gives none, so it can be repeated at will.
std::vector<std::string> Schema::sort_index_changes(const std::vector<Values>& indexes) const {
  const auto exists = [&](std::string_view name) {
    return std::ranges::any_of(indexes, [&](const Values& index) { return same_name(index[0].text(), name); });
  };
  std::vector<std::string> changes;
  for (const Key& key : rules_.keys) {
    for (const std::string_view suffix : earlier_sort_indexes) {
      if (const std::string old = concat(key.name, suffix); exists(old)) changes.push_back("DROP INDEX " + old);
    }
    const std::vector<std::string> columns = total_order(split(key.columns, ","));
    const std::vector<std::string> order = index_order(columns);
    if (order == columns) continue;
    if (key.found_by_leading && !exists(key.name)) {
      changes.push_back(concat("CREATE INDEX ", key.name, " ON ", name_, " (", join(as_compared(columns), ", "), ")"));
    }
    // An index that served only to order a list is replaced by the one in the new order; a unique
    // key's index stays, because it also keeps duplicates out.
    if (!key.unique && !key.found_by_leading && exists(key.name)) changes.push_back(concat("DROP INDEX ", key.name));
    if (exists(sort_index_name(key))) continue;
    changes.push_back(concat("CREATE INDEX ", sort_index_name(key), " ON ", name_, " (", join(order, ", "), ")"));
  }
  return changes;
}

std::int64_t Schema::count() const { return run_sql("SELECT COUNT(*) FROM " + name_).rows[0][0].integer(); }

// Stops at the first row found, where a count would go through the table.
bool Schema::empty() const { return run_sql(concat("SELECT 1 FROM ", name_, " LIMIT 1")).rows.empty(); }

std::optional<Values> Schema::reread(const Values& row) const {
  const auto whole = reread_whole(row);
  return whole ? std::optional(as_held(*whole)) : std::nullopt;
}

std::optional<Values> Schema::reread_whole(const Values& row) const {
  if (identity_.empty()) return std::nullopt;
  // Several stored keys may begin like a cut one. With no suffix select_like puts the shortest
  // first, so the first row is the one that best fits the value as given.
  Result found = select_like(row, "");
  if (found.rows.empty()) return std::nullopt;
  found.rows[0].resize(columns_.size());  // without the row id
  return std::move(found.rows[0]);
}

void Schema::number(Values& row) const {
  if (rules_.numbered_column.empty()) return;
  const Result highest = run_sql(concat("SELECT MAX(", rules_.numbered_column, ") FROM ", name_));
  // With 41 as the highest the row gets 42. Gaps below are not filled, but the highest number is
  // given again once its row is deleted.
  row[column_index(rules_.numbered_column)] = highest.rows[0][0].integer() + 1;
}

// A blank code means no parent and passes. A row lock lasts until its transaction ends, so the
// answer holds for a later write only when both are in the same transaction.
void Schema::require_parent(const Values& before, const Values& row) const {
  if (!rules_.parent) return;
  const auto& [table, column, noun] = *rules_.parent;
  const std::string code = row[column_index(column)].text();
  if (blank(code)) return;
  const std::string statement =
      concat("SELECT 1 FROM ", table->name(), " WHERE ", column, " = ?", database().dialect().lock_rows);
  if (run_sql(statement, {code}).rows.empty()) {
    // If the code is the one the row already had, its parent has gone in the meantime; otherwise
    // the code was entered now and names nothing. The message tells the two apart.
    const bool was_there = same_name(code, before[column_index(column)].text());
    throw DatabaseError(DatabaseError::refused, concat(was_there ? "Ya no existe " : "No existe ", noun, ' ', code));
  }
}

void Schema::insert_row(const Values& row) const { run_sql(insert_statement(1), row); }

// In a transaction of its own: on the server, only the turn keeps two statements from both finding the table empty.
// A parameter outside VALUES has no column to take its type from.
bool Schema::insert_if_empty(const Values& row) const {
  Transaction transaction;
  const Dialect& dialect = database().dialect();
  std::vector<std::string> cells;
  for (const Column& column : columns_) {
    if (column.type == Value::Type::text) cells.emplace_back("?");
    if (column.type == Value::Type::integer) cells.push_back(concat("CAST(? AS ", dialect.integer_type, ')'));
    if (column.type == Value::Type::real) cells.push_back(concat("CAST(? AS ", dialect.real_type, ')'));
  }
  // The cells follow the order of columns_, since the whole row is bound to them. The SELECT gives
  // one row or none, so `changed` is 1 or 0.
  const std::size_t added = run_sql(concat("INSERT INTO ", name_, " (", column_list_, ") SELECT ", join(cells, ", "),
                                           " WHERE NOT EXISTS (SELECT 1 FROM ", name_, ')'),
                                    row)
                                .changed;
  transaction.commit();
  return added == 1;
}

// Writes only the columns that differ, so a text that was read cut and left alone keeps its full
// stored width.
void Schema::update_row(const Values& before, const Values& after) const {
  std::vector<std::string> changed;
  Values parameters;
  for (std::size_t at = 0; at < columns_.size(); ++at) {
    if (before[at] == after[at]) continue;
    changed.push_back(columns_[at].name);
    parameters.push_back(after[at]);
  }
  // With nothing to write, the row is not checked either: no row_changed comes even if another
  // user has altered it.
  if (changed.empty()) return;

  Transaction transaction;
  // The row id goes last because its mark, in the WHERE, comes after those of the SET.
  parameters.push_back(lock_unchanged(before));
  run_sql(concat("UPDATE ", name_, " SET ", each_equals_parameter(changed, ", "), " WHERE ",
                 database().dialect().row_id, " = ?"),
          parameters);
  for (const auto& [table, column] : rules_.children) {
    const std::size_t at = column_index(column);
    // Children are touched only when the value that links them changes: if a code goes from A to
    // B, the child rows with A get B in the same transaction.
    if (before[at] == after[at]) continue;
    run_sql(concat("UPDATE ", table->name(), " SET ", column, " = ? WHERE ", column, " = ?"), {after[at], before[at]});
  }
  transaction.commit();
}

void Schema::delete_row(const Values& row) const {
  Transaction transaction;
  // The row id is obtained, and the row compared, before anything is deleted; a row_changed error
  // therefore leaves the children as they were.
  run_sql(concat("DELETE FROM ", name_, " WHERE ", database().dialect().row_id, " = ?"), {lock_unchanged(row)});
  for (const auto& [table, column] : rules_.children) {
    run_sql(concat("DELETE FROM ", table->name(), " WHERE ", column, " = ?"), {row[column_index(column)]});
  }
  transaction.commit();
}

// The linking column has the same name in both tables. NOT IN needs it free of nulls, as
// definition() declares it: a single null in the subquery would keep the orphans in place.
void Schema::delete_orphans() const {
  for (const auto& [table, column] : rules_.children) {
    run_sql(concat("DELETE FROM ", table->name(), " WHERE ", column, " NOT IN (SELECT ", column, " FROM ", name_, ')'));
  }
}

bool Schema::is_code(const std::string& column) const {
  const auto at = find_column(column);
  return column != rules_.exact_column && at && columns_[*at].type == Value::Type::text;
}

// `leading` may not have more values than the key's total order has columns, as its values are
// paired with them by position.
Result Schema::select_by(const Key& key, const Values& leading, std::string_view limit) const {
  const std::vector<std::string> columns = total_order(split(key.columns, ","));
  Values parameters;
  for (std::size_t at = 0; at < leading.size(); ++at) {
    if (!is_code(columns[at])) {
      parameters.push_back(leading[at]);
      continue;
    }
    // Blanks after a code are no part of it, as other programs may have stored it: what lies between the code and
    // the code followed by blanks, and is as long without them, is found through the key's index.
    constexpr std::size_t most_blanks = 255;
    const std::string code(clip(leading[at].text()));
    // Three values for the three marks of a code's term below. For A1 they are A1, A1 with 255
    // blanks, and 2: a stored A1 with three blanks lies between them and measures 2 once trimmed.
    parameters.insert(parameters.end(), {code, code + std::string(most_blanks, ' '), std::int64_t(length(code))});
  }

  // The text of the order is long, and the same for every call.
  using Shape = std::tuple<const Dialect*, std::string, std::string, std::size_t, std::string>;
  // One map for each thread, so no lock is needed. The shape must include whatever alters the text
  // of the statement; the leading values are bound as parameters, so only their number counts.
  thread_local std::map<Shape, std::string> statements;
  std::string& statement =
      statements[{&database().dialect(), name_, std::string(key.columns), leading.size(), std::string(limit)}];
  if (statement.empty()) {
    std::vector<std::string> terms;
    for (const std::string& column : std::span(columns).first(leading.size())) {
      terms.push_back(is_code(column)
                          ? concat(column, " >= ? AND ", column, " <= ? AND length(rtrim(", column, ")) = ?")
                          : as_compared({column}).front() + " = ?");
    }
    // Leading columns are held to one value and need no ordering: a key A, B, C with one leading
    // value is ordered by B, C. When the values cover the whole key, nothing is left and ORDER BY
    // is dropped.
    std::vector<std::string> order = sort_keys(std::span(columns).subspan(leading.size()));
    if (identity_.empty()) order.emplace_back("rowid");
    statement = concat("SELECT ", column_list_, " FROM ", name_, leading.empty() ? "" : " WHERE ", join(terms, " AND "),
                       order.empty() ? "" : " ORDER BY ", join(order, ", "), limit);
  }
  return run_sql(statement, parameters);
}

// The number of cells must be a multiple of the number of columns: 12 cells for 4 columns make 3
// rows. A row that repeats the key of an earlier one in the same call is left out too.
std::size_t Schema::insert_new(const Values& cells) const {
  return run_sql(insert_statement(cells.size() / columns_.size()) + " ON CONFLICT DO NOTHING", cells).changed;
}

// For three columns and two rows the values are (?,?,?),(?,?,?). `rows` must be at least 1: it is
// unsigned and lowered before it is tested, so 0 would wrap around.
std::string Schema::insert_statement(std::size_t rows) const {
  std::string row = "(?";
  for (std::size_t more = 1; more < columns_.size(); ++more) row += ",?";
  std::string statement = concat("INSERT INTO ", name_, " (", column_list_, ") VALUES ", row, ')');
  while (--rows > 0) statement.append(",").append(row).append(")");
  return statement;
}

// The stored rows that could be this one, each followed by its row id; of values cut alike, the shortest first.
Result Schema::select_like(const Values& row, std::string_view suffix) const {
  std::vector<std::string> terms;
  std::vector<std::string> lengths;
  Values parameters;
  for (const std::string& column : identity_.empty() ? names_of(columns_) : identity_) {
    const Value& value = row[column_index(column)];
    terms.push_back(matching(column, value));
    parameters.push_back(value);
    if (may_be_cut(column, value)) lengths.push_back(concat("length(", column, ')'));
  }
  // The suffix is the row lock of lock_unchanged, which goes through all the rows found and so
  // needs no order.
  const std::string order = lengths.empty() || !suffix.empty() ? "" : " ORDER BY " + join(lengths, ", ");
  return run_sql(concat("SELECT ", column_list_, ", ", database().dialect().row_id, " FROM ", name_, " WHERE ",
                        join(terms, " AND "), order, suffix),
                 parameters);
}

// With a width of 10, a value of 10 characters may be the start of a longer one, while one of 9 is
// surely whole. A width of 0 marks a column that is not cut.
bool Schema::may_be_cut(std::string_view column, const Value& value) const {
  const auto at = find_column(column);
  return at && columns_[*at].width > 0 && length(value.text()) >= columns_[*at].width;
}

std::string Schema::matching(std::string_view column, const Value& value) const {
  if (!may_be_cut(column, value)) return as_compared({std::string(column)}).front() + " = ?";
  const std::string beginning = concat("substr(", column, ", 1, ", columns_[column_index(column)].width, ')');
  if (column == rules_.exact_column) return beginning + " = ?";
  const std::string_view fold = database().dialect().text_fold;
  // The beginning is an expression and no longer compares as the column does, so both sides are
  // folded. The template must name its operand once, because select_like binds one value to each
  // term.
  return concat(replace_all(fold, "{}", beginning), " = ", replace_all(fold, "{}", "?"));
}

// Compared here and not in SQL, which would miss a change of letter case. A row stored as given comes before one
// that only its cut key gives.
Value Schema::lock_unchanged(const Values& row) const {
  std::vector<Value> cut;
  for (const Values& stored : select_like(row, database().dialect().lock_rows).rows) {
    // The stored row has its row id after the columns, so only the first cells are compared. Among
    // identical rows of a table without identity the first is taken, and just that one is changed.
    if (std::ranges::equal(std::span(stored).first(row.size()), row)) return stored.back();
    if (as_held(stored) == row) cut.push_back(stored.back());
  }
  if (cut.empty()) throw DatabaseError(DatabaseError::row_changed, name_);
  // With a width of 5, the stored keys ABCDEF and ABCDEG both read as ABCDE. If the other columns
  // match as well, nothing shows which was meant, so the change is refused rather than made to
  // either.
  if (cut.size() > 1) {
    throw DatabaseError(DatabaseError::refused,
                        "hay varios registros cuya llave empieza igual y es más larga de lo que la ventana muestra");
  }
  return cut.front();
}

}  // namespace quor
