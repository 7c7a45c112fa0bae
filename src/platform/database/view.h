#pragma once

#include "platform/database/schema.h"

namespace quor {

// Part of a WHERE clause. Values go in as parameters, never into the text.
struct Condition {
  std::string text;
  Values parameters;
};

// An empty condition holds for every row.
Condition operator&&(const Condition& a, const Condition& b);

// In any letter case, accents' too. No character of `text` is a wildcard.
Condition column_begins_with(std::string_view column, std::string_view text);
Condition column_contains(std::string_view column, std::string_view text);
Condition column_is(std::string_view column, std::string_view text);
// Texts of a text column that a list shows from `first` to `last`, both included, letter case and accents aside.
Condition column_sorts_between(const Schema& table, std::string_view column, std::string_view first,
                               std::string_view last);
// The texts that a list shows from `first` to `last`, both included, as the texts of a text column sort.
class SortedRange {
 public:
  SortedRange(std::string_view first, std::string_view last);

  bool holds(std::string_view text) const;
  bool meets(const SortedRange& other) const;

 private:
  friend Condition column_sorts_between(const Schema&, std::string_view, std::string_view, std::string_view);
  std::string from_;  // the first text that sorts at or after `first`
  std::string past_;  // the first that sorts after `last`
};

// Here "%" and "_" of `pattern` are the wildcards of SQL; any other character stands for itself.
Condition column_begins_like(std::string_view column, std::string_view pattern);

struct Order {
  Order(const Key& key) : columns(split(key.columns, ",")) {}
  Order(std::vector<std::string> by, bool reversed) : columns(std::move(by)), descending(reversed) {}

  std::vector<std::string> columns;
  bool descending = false;
};

// A table's rows in one order, read a page at a time from any place in it, however many rows there are.
class View {
 public:
  // Values of the order's columns, or of the first few. With none it is the end that the reading starts from.
  using Position = Values;

  struct Row {
    Values values;
    Position position;
  };

  // `constant` names a column that the filter holds to one value; it plays no part in positions.
  View(const Schema& table, const Order& order, Condition filter = {}, std::string_view constant = {});

  std::vector<Row> from(const Position& position, std::size_t most) const;
  std::vector<Row> after(const Position& position, std::size_t most) const;
  // The nearest rows before the position, still in the view's order.
  std::vector<Row> before(const Position& position, std::size_t most) const;

  // From the first row whose text in the first column of the order sorts at or after `text`, letter case and accents
  // aside; among those that sort alike, from the one spelled as typed, in the same letter case or else in any. A
  // locator costs no scan this way.
  std::vector<Row> from_folded(std::string_view text, std::size_t most) const;

  // Where a row with these values stands, or would stand.
  Position position_of(const Values& row) const;

 private:
  std::vector<Row> read(const Position& position, bool downwards, bool inclusive, std::size_t most) const;
  // `fixed`: how many of the order's first terms `at_place` holds equal, which the order then leaves out, since SQLite
  // would otherwise sort what its index already gives in order.
  std::vector<Row> read(const Condition& at_place, bool downwards, std::size_t most, std::size_t fixed = 0) const;

  const Schema* table_;
  std::vector<std::string> order_;
  bool descending_;
  Condition filter_;
};

}  // namespace quor
