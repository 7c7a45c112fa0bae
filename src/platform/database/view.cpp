/*
 * Turns text searches into SQL conditions and pages through a table in one sort order by position
 * rather than by row count. `from`, `after` and `before` hand a position to the first `read`,
 * which splits the request into one query per sort term. The second `read` runs each query and
 * gives every row the position that a caller passes back to reach the next page. SQL and C++
 * comparisons both rest on the sort keys of `spanish`. Parameters have to stay in the order of
 * their "?" marks throughout.
 */
#include "platform/database/view.h"

#include "platform/database/spanish_order.h"

namespace quor {
namespace {

// Both sides folded, since a column's collation may fold only A-Z.
Condition folded_like(std::string_view column, std::string pattern) {
  // The dialect's fold is a template with "{}" where its argument goes. The column name is spliced
  // into the SQL as it stands, while the pattern travels as a parameter.
  const std::string_view fold = database().dialect().text_fold;
  return {concat(replace_all(fold, "{}", concat("CAST(", column, " AS TEXT)")), " LIKE ", replace_all(fold, "{}", "?"),
                 " ESCAPE '!'"),
          {std::move(pattern)}};
}

Condition like(std::string_view column, std::string_view before, std::string_view text, std::string_view after = "%") {
  // "!" is doubled first; done last, it would also double the marks just set before "%" and "_".
  // The text `50%_!` becomes `50!%!_!!`.
  const std::string literal = replace_all(replace_all(replace_all(text, "!", "!!"), "%", "!%"), "_", "!_");
  return folded_like(column, concat(before, literal, after));
}

}  // namespace

Condition column_begins_with(std::string_view column, std::string_view text) { return like(column, "", text); }
Condition column_contains(std::string_view column, std::string_view text) { return like(column, "%", text); }
Condition column_is(std::string_view column, std::string_view text) { return like(column, "", text, ""); }

// Past the last text of its sort key come the keys that are longer; none holds the byte 1.
Condition column_sorts_between(const Schema& table, std::string_view column, std::string_view first,
                               std::string_view last) {
  // The range is half open, so one ">=" and one "<" cover it. `from_` and `past_` are bound in the
  // order of the two marks.
  const SortedRange range(first, last);
  const std::string sorted = table.sort_prefix(column);
  const std::string mark = table.sort_prefix("?");
  return {concat(sorted, " >= ", mark, " AND ", sorted, " < ", mark), {range.from_, range.past_}};
}

SortedRange::SortedRange(std::string_view first, std::string_view last)
    : from_(spanish::first_of_its_kind(first)), past_(spanish::first_of_its_kind(concat(last, '\x01'))) {}

bool SortedRange::holds(std::string_view text) const {
  return spanish::compare(text, from_) >= 0 && spanish::compare(text, past_) < 0;
}

// Two half-open ranges overlap when each starts before the other ends. Ranges that merely touch,
// one's `past_` being the other's `from_`, do not meet.
bool SortedRange::meets(const SortedRange& other) const {
  return spanish::compare(from_, other.past_) < 0 && spanish::compare(other.from_, past_) < 0;
}

// Doubles just the escape character, so "%" and "_" keep their meaning. With the "%" added at the
// end, `a_c` also finds "abcd".
Condition column_begins_like(std::string_view column, std::string_view pattern) {
  return folded_like(column, concat(replace_all(pattern, "!", "!!"), '%'));
}

Condition operator&&(const Condition& a, const Condition& b) {
  // An empty side would leave "()" in the clause, which is not valid SQL, so the other side is
  // returned alone. This lets `read` build a condition up from an empty one.
  if (a.text.empty() || b.text.empty()) return a.text.empty() ? b : a;
  // The parentheses keep an OR inside one side from binding across the AND.
  Condition both{concat('(', a.text, ") AND (", b.text, ')'), a.parameters};
  both.parameters.insert(both.parameters.end(), b.parameters.begin(), b.parameters.end());
  return both;
}

// Keeps a pointer to the schema, which must therefore outlive the view.
View::View(const Schema& table, const Order& order, Condition filter, std::string_view constant)
    : table_(&table),
      order_(table.total_order(order.columns)),
      descending_(order.descending),
      filter_(std::move(filter)) {
  // A column with one value in all the filtered rows cannot tell two of them apart, and would cost
  // a further query in `read`.
  std::erase(order_, constant);
}

std::vector<View::Row> View::from(const Position& position, std::size_t most) const {
  return read(position, descending_, true, most);
}

std::vector<View::Row> View::after(const Position& position, std::size_t most) const {
  return read(position, descending_, false, most);
}

std::vector<View::Row> View::before(const Position& position, std::size_t most) const {
  // Reading against the view's direction makes LIMIT keep the nearest rows. With rows 1 to 9
  // ascending, three before 7 are read as 6, 5, 4 and returned as 4, 5, 6.
  std::vector<Row> rows = read(position, !descending_, false, most);
  std::ranges::reverse(rows);
  return rows;
}

View::Position View::position_of(const Values& row) const {
  // Holds no row id, which `read` adds itself where the table needs one.
  Position position;
  for (const std::string& column : order_) position.push_back(row[table_->column_index(column)]);
  return position;
}

// Texts of one sort key lie together, and seldom more than a few: the one spelled as typed is found among them.
std::vector<View::Row> View::from_folded(std::string_view text, std::size_t most) const {
  constexpr std::size_t alike_read = 16;
  const std::string column = order_.front();
  // Reads at least 16 rows even when fewer are wanted, so that there are enough texts that sort
  // alike to choose from; the surplus is cut at the end.
  std::vector<Row> rows = read(Condition{concat(table_->sort_prefix(column), " >= ", table_->sort_prefix("?")),
                                         {spanish::first_of_its_kind(text)}},
                               false, std::max(most, alike_read));
  const std::size_t at = table_->column_index(column);
  const std::string key = spanish::sort_key(text);
  // The rows come in order of sort key, so the first different key ends the group. If no row sorts
  // like `text`, the group is empty and the result starts at the first row read.
  const auto alike_end =
      std::ranges::find_if(rows, [&](const Row& row) { return spanish::sort_key(row.values[at].text()) != key; });
  const auto spelled = [&](const auto& same) {
    return std::find_if(rows.begin(), alike_end, [&](const Row& row) { return same(row.values[at].text(), text); });
  };
  auto chosen = spelled([](std::string_view a, std::string_view b) { return a == b; });
  if (chosen == alike_end) chosen = spelled(spanish::same_spelling);
  if (chosen == alike_end) chosen = rows.begin();
  rows.erase(rows.begin(), chosen);
  if (rows.size() > most) rows.resize(most);
  return rows;
}

// SQLite seeks in an index of expressions by equal leading terms and a range in the next, and not by a row value. So
// the rows past a position are read as those past it in its last term, then in the one before, and so on, each by a
// seek.
std::vector<View::Row> View::read(const Position& position, bool downwards, bool inclusive, std::size_t most) const {
  // Without a position there is nothing to compare with, and one query from the end of the order
  // is enough.
  if (position.empty()) return read(Condition{}, downwards, most);
  // The row id goes last and the names are then cut to the position's length, so a position may
  // cover the first few columns, the whole order, or the order and the row id.
  std::vector<std::string> names = order_;
  names.emplace_back("rowid");
  names.resize(position.size());
  const std::vector<Schema::SortTerm> terms = table_->sort_terms(names);
  const std::string_view past = downwards ? " < " : " > ";
  std::vector<Row> rows;
  // For an ascending order of two terms and the position (3, 5), `after` reads "a = 3 AND b > 5"
  // first and then "a > 3". The nearest rows come first, and each query asks just for what the
  // earlier ones left of `most`.
  for (std::size_t last = terms.size(); last-- > 0 && rows.size() < most;) {
    Condition at_place;
    for (std::size_t at = 0; at <= last; ++at) {
      // The row at the position itself can match only in the query that includes the last term.
      // Allowing equality in the shorter ones too would return rows twice.
      const std::string_view relation = at < last                             ? " = "
                                        : inclusive && at == terms.size() - 1 ? (downwards ? " <= " : " >= ")
                                                                              : past;
      at_place = at_place && Condition{concat(terms[at].term, relation, terms[at].mark), {position[terms[at].column]}};
    }
    // The `last` terms before the compared one are held equal, so that many are dropped from ORDER
    // BY.
    std::ranges::move(read(at_place, downwards, most - rows.size(), last), std::back_inserter(rows));
  }
  return rows;
}

std::vector<View::Row> View::read(const Condition& at_place, bool downwards, std::size_t most,
                                  std::size_t fixed) const {
  // Rows of a table without a unique key may be equal in everything but their row id.
  const bool needs_row_id = table_->identity().empty();
  std::vector<std::string> names = order_;
  if (needs_row_id) names.emplace_back("rowid");
  std::vector<std::string> order = table_->sort_keys(names);
  order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(fixed));

  const Condition where = filter_ && at_place;
  const std::string_view direction = downwards ? " DESC" : "";
  // The direction has to follow every key, as in "a DESC, b DESC", hence once in the separator and
  // once after the last key. The row id is selected last, where the loop below looks for it.
  Result result = run_sql(concat("SELECT ", table_->column_list(), needs_row_id ? ", rowid" : "", " FROM ",
                                 table_->name(), where.text.empty() ? "" : " WHERE ", where.text, " ORDER BY ",
                                 join(order, concat(direction, ", ")), direction, " LIMIT ", most),
                          where.parameters);

  std::vector<Row> rows;
  for (Values& values : result.rows) {
    // The position is taken before `values` is cut to the table's columns and moved away, since it
    // needs both the columns and the row id at the back.
    Position place = position_of(values);
    if (needs_row_id) place.push_back(values.back());
    values.resize(table_->columns().size());
    rows.push_back({std::move(values), std::move(place)});
  }
  return rows;
}

}  // namespace quor
