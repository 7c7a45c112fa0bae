// A table as lists and forms see it: columns, keys and rows of values. Table<Record> puts a type on it.
// Every operation throws DatabaseError when the database refuses it.
#pragma once

#include <optional>
#include <span>

#include "platform/database/database.h"

namespace quor {

struct Key {
  std::string_view name;
  std::string_view columns;  // separated by commas
  bool unique = false;
  // Rows are also found by its first columns, as keys compare them: it keeps that index beside its order's.
  bool found_by_leading = false;
};

struct Column {
  std::string name;
  Value::Type type;
  std::size_t width = 0;  // of a text that the record cuts, in characters
};

class Schema;

// Rows of `table` belong to the row that has the same value in `column`.
struct Child {
  const Schema* table;
  std::string_view column;
};

// The same relation, seen from the child.
struct Parent {
  const Schema* table;
  std::string_view column;
  std::string_view noun;  // what messages call its row
};

struct TableRules {
  std::vector<Key> keys;
  std::vector<Child> children;
  std::optional<Parent> parent;
  std::string_view numbered_column;  // takes the next free number when a form inserts a row
  std::string_view exact_column;     // in keys, its letter case tells rows apart
};

class Schema {
 public:
  Schema(const Schema&) = delete;
  Schema& operator=(const Schema&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<Column>& columns() const { return columns_; }
  const TableRules& rules() const { return rules_; }
  // "A, B, C"
  const std::string& column_list() const { return column_list_; }
  std::optional<std::size_t> find_column(std::string_view name) const;
  std::size_t column_index(std::string_view name) const;

  // The columns of the unique key; none for a table without one.
  const std::vector<std::string>& identity() const { return identity_; }
  // `columns`, then as much of the identity as they lack, so that the order has no ties.
  std::vector<std::string> total_order(std::vector<std::string> columns) const;
  // What to order by, for these columns to come in the same order on every engine: each text column as letter case and
  // accents aside sort it, then byte by byte.
  struct SortTerm {
    std::string term;
    std::string mark;    // the same term of a parameter
    std::size_t column;  // the one of `columns` that it orders by
  };
  std::vector<SortTerm> sort_terms(std::span<const std::string> columns) const;
  std::vector<std::string> sort_keys(std::span<const std::string> columns) const;
  // Where the texts that fold to `operand`'s begin, among those of a text column.
  std::string sort_prefix(std::string_view operand) const;

  // The calling thread's record buffer.
  virtual Values read_buffer() const = 0;
  virtual void fill_buffer(const Values& row) const = 0;
  virtual void clear_buffer() const = 0;

  void create() const;
  void create_indexes(const Key& key) const;
  // The statements that renew those of a database made before lists took the Spanish order; `indexes` are the names of
  // those there.
  std::vector<std::string> sort_index_changes(const std::vector<Values>& indexes) const;
  std::int64_t count() const;
  bool empty() const;

  // "COLUMN = ?", as the column compares in keys. A value that fills the column as a record holds it may have been cut
  // from a longer one: the column's beginning is compared then.
  std::string matching(std::string_view column, const Value& value) const;

  // The stored row that has this row's identity, as a record holds it, or whole: each text however wide it was stored.
  std::optional<Values> reread(const Values& row) const;
  std::optional<Values> reread_whole(const Values& row) const;
  // Cut and converted as a record would hold it.
  virtual Values as_held(const Values& row) const = 0;
  // In key order, every row or those whose key begins with `leading`, in the order of the columns. Each text is whole,
  // however wide it was stored, where a record would hold only its field's width.
  Result whole_rows(const Key& key, const Values& leading = {}) const { return select_by(key, leading); }
  void number(Values& row) const;
  // Fails when `row` names a parent that isn't stored; `before` is the row as it was given, or as it was read.
  void require_parent(const Values& primed, const Values& row) const;
  void insert_row(const Values& row) const;
  // The table's first row, in one statement, so that any number of users who find it empty make one. False when it
  // has rows already.
  bool insert_if_empty(const Values& row) const;
  // These two carry over to the children, and fail with `row_changed` unless the row is still stored as given.
  // Columns that the declaration does not know keep their values.
  void update_row(const Values& before, const Values& after) const;
  void delete_row(const Values& row) const;
  // After its rows are replaced: the rows of its children that belong to none of them go.
  void delete_orphans() const;

 protected:
  Schema(std::string name, std::vector<Column> columns, TableRules rules);
  ~Schema() = default;

  // `leading` gives the first components of the key.
  Result select_by(const Key& key, const Values& leading, std::string_view limit = {}) const;
  // `cells` is whole rows, one after the other. Rows whose key is taken are left out; the others are counted.
  std::size_t insert_new(const Values& cells) const;

 private:
  // Each as a key compares it.
  std::vector<std::string> as_compared(std::vector<std::string> columns) const;
  bool is_code(const std::string& column) const;
  std::vector<std::string> index_order(const std::vector<std::string>& columns) const;
  std::string insert_statement(std::size_t rows) const;
  bool may_be_cut(std::string_view column, const Value& value) const;
  Result select_like(const Values& row, std::string_view suffix) const;
  Value lock_unchanged(const Values& row) const;

  std::string name_;
  std::vector<Column> columns_;
  TableRules rules_;
  std::string column_list_;
  std::vector<std::string> identity_;
};

}  // namespace quor
