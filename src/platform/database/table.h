#pragma once

#include <bit>

#include "platform/database/schema.h"

namespace quor {

template <class T>
constexpr std::size_t width_of() {
  if constexpr (requires { T::width; }) {
    return T::width;
  } else {
    return 0;
  }
}

// A column and the member of the record that holds it.
template <class Record>
struct Field {
  template <Storable T>
  Field(const char* name, T Record::* member)
      : column{name, Value(T{}).type(), width_of<T>()},
        address([member](const Record& record) -> const void* { return &(record.*member); }),
        get([member](const Record& record) { return Value(record.*member); }),
        set([member](Record& record, const Value& value) { store(record.*member, value); }) {}

  Column column;
  std::function<const void*(const Record&)> address;
  std::function<Value(const Record&)> get;
  std::function<void(Record&, const Value&)> set;
};

// The one declaration of a table, and its rows as records. It keeps no state: any thread may use it.
template <class Record>
class Table final : public Schema {
 public:
  using Buffer = Record& (*)();

  Table(std::string name, Buffer buffer, std::vector<Field<Record>> fields, TableRules rules)
      : Schema(std::move(name), columns_of(fields), std::move(rules)), buffer_(buffer), fields_(std::move(fields)) {}

  Record& buffer() const { return buffer_(); }

  template <class T>
  const Column& column(T Record::* member) const {
    const Record& record = buffer();
    for (const Field<Record>& field : fields_) {
      if (field.address(record) == &(record.*member)) return field.column;
    }
    throw std::logic_error(name() + " lacks a column for a member of its record");
  }

  // In key order: every row, or those whose key begins with `leading`.
  std::vector<Record> rows(const Key& key, const Values& leading = {}) const {
    return records(select_by(key, leading));
  }

  std::optional<Record> find(const Key& key, const Values& leading) const {
    const Result found = select_by(key, leading, " LIMIT 1");
    return found.rows.empty() ? std::nullopt : std::optional(record(found.rows[0]));
  }

  // Into the record buffer, which is cleared when there is no such row.
  bool fetch(const Key& key, const Values& leading) const {
    auto found = find(key, leading);
    buffer() = found.value_or(Record{});
    return found.has_value();
  }

  // Fills the records by column name.
  std::vector<Record> select(std::string_view statement, const Values& parameters = {}) const {
    return records(run_sql(statement, parameters));
  }

  void add(const Record& row) const { insert_row(values(row)); }
  // False when the key is taken.
  bool try_add(const Record& row) const { return insert_new(values(row)) == 1; }
  bool add_if_empty(const Record& row) const { return insert_if_empty(values(row)); }

  // Many rows a statement. Those whose key is taken are left out; the others are counted.
  std::size_t add_all(std::span<const Record> rows) const {
    std::size_t added = 0;
    while (!rows.empty()) {
      const auto batch = rows.first(std::min(std::bit_floor(rows.size()), largest_batch));
      Values cells;
      cells.reserve(batch.size() * fields_.size());
      for (const Record& row : batch) append_values(cells, row);
      added += insert_new(cells);
      rows = rows.subspan(batch.size());
    }
    return added;
  }

  void update(const Record& before, const Record& after) const { update_row(values(before), values(after)); }
  void remove(const Record& row) const { delete_row(values(row)); }

  Values values(const Record& row) const {
    Values cells;
    append_values(cells, row);
    return cells;
  }

  Record record(const Values& cells) const {
    Record row{};
    for (std::size_t at = 0; at < fields_.size(); ++at) fields_[at].set(row, cells[at]);
    return row;
  }

  Values read_buffer() const override { return values(buffer()); }
  void fill_buffer(const Values& row) const override { buffer() = record(row); }
  void clear_buffer() const override { buffer() = Record{}; }

 private:
  // Batches come in powers of two, so that few statements need preparing.
  static constexpr std::size_t largest_batch = 256;

  static std::vector<Column> columns_of(const std::vector<Field<Record>>& fields) {
    std::vector<Column> all(fields.size());
    std::ranges::transform(fields, all.begin(), &Field<Record>::column);
    return all;
  }

  Values as_held(const Values& row) const override { return values(record(row)); }

  void append_values(Values& cells, const Record& row) const {
    for (const Field<Record>& field : fields_) cells.push_back(field.get(row));
  }

  std::vector<Record> records(const Result& result) const {
    std::vector<Record> all(result.rows.size());
    for (std::size_t from = 0; from < result.names.size(); ++from) {
      const auto to = find_column(result.names[from]);
      for (std::size_t at = 0; to && at < all.size(); ++at) fields_[*to].set(all[at], result.rows[at][from]);
    }
    return all;
  }

  Buffer buffer_;
  std::vector<Field<Record>> fields_;
};

}  // namespace quor
