#pragma once

#include "platform/database/table.h"

namespace quor {

// What a control or a list column shows and edits. It refers to its value, which must outlive it.
class Variable {
 public:
  Variable() = default;

  // A column of the calling thread's record buffer: &Frf::nombre_f is "FRF:NOMBRE_F".
  template <class Record, Storable T>
  Variable(T Record::* member)
      : Variable(concat(Record::table.name(), ':', Record::table.column(member).name), Record::table.buffer().*member) {
    table_ = &Record::table;
  }

  // A global or a local, under its name in the suite: {"GLO:PRCGLB", glo.prcglb}.
  template <Storable T>
  Variable(std::string name, T& value)
      : name_(std::move(name)),
        get_([&value] { return Value(value); }),
        set_([&value](const Value& typed) { store(value, typed); }) {}

  // Worked out each time it is shown.
  static Variable computed(std::function<Value()> get) {
    Variable variable;
    variable.get_ = std::move(get);
    return variable;
  }

  explicit operator bool() const { return static_cast<bool>(get_); }
  Value get() const { return get_(); }
  void set(const Value& value) const { set_(value); }

  const std::string& name() const { return name_; }
  // For a column of a record buffer, its table and its name there.
  const Schema* table() const { return table_; }
  std::string column() const { return name_.substr(name_.find(':') + 1); }

 private:
  std::string name_;
  const Schema* table_ = nullptr;
  std::function<Value()> get_;
  std::function<void(const Value&)> set_;
};

}  // namespace quor
