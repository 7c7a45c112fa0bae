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
  // "A, B, C"
  const std::string& column_list() const { return column_list_; }
  std::optional<std::size_t> find_column(std::string_view name) const;
  std::size_t column_index(std::string_view name) const;

  // The columns of the unique key; none for a table without one.
  const std::vector<std::string>& identity() const { return identity_; }
  // `columns`, then as much of the identity as they lack, so that the order has no ties.
  std::vector<std::string> total_order(std::vector<std::string> columns) const;
  // What to order by, for these columns to come in the same order on every engine.
  std::vector<std::string> sort_keys(std::span<const std::string> columns) const;
  // The same for `operand`, which holds a value of `column`.
  std::string sort_key(std::string_view column, std::string_view operand) const;

  // The calling thread's record buffer.
  virtual Values read_buffer() const = 0;
  virtual void fill_buffer(const Values& row) const = 0;
  virtual void clear_buffer() const = 0;

  void create() const;
  void create_indexes(const Key& key) const;
  std::int64_t count() const;
  bool empty() const;

  // "COLUMN = ?", as the column compares in keys. A value that fills the column as a record holds it may have been cut
  // from a longer one: the column's beginning is compared then.
  std::string matching(std::string_view column, const Value& value) const;

  // The stored row that has this row's identity.
  std::optional<Values> reread(const Values& row) const;
  void number(Values& row) const;
  // Fails when `row` names a parent that isn't stored; `before` is the row as it was given, or as it was read.
  void require_parent(const Values& primed, const Values& row) const;
  void insert_row(const Values& row) const;
  // These two carry over to the children, and fail with `row_changed` unless the row is still stored as given.
  // Columns that the declaration does not know keep their values.
  void update_row(const Values& before, const Values& after) const;
  void delete_row(const Values& row) const;

 protected:
  Schema(std::string name, std::vector<Column> columns, TableRules rules);
  ~Schema() = default;

  // Cut and converted as a record would hold it.
  virtual Values as_held(const Values& row) const = 0;

  // `leading` gives the first components of the key.
  Result select_by(const Key& key, const Values& leading, std::string_view limit = {}) const;
  // `cells` is whole rows, one after the other. Rows whose key is taken are left out; the others are counted.
  std::size_t insert_new(const Values& cells) const;

 private:
  // Each as a key compares it.
  std::vector<std::string> as_compared(std::vector<std::string> columns) const;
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
