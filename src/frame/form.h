#pragma once

#include "frame/window_procedure.h"
#include "platform/ui/record_editor.h"

namespace quor {

inline constexpr std::string_view usual_history_key = "ctrl+'";

struct FormOptions {
  // The action texts of the status bar. A form that has none shows none, not even to view.
  std::string insert;
  std::string change;
  std::string_view history_key;  // empty: no field history
  SqlBox box;
};

// A window procedure that inserts, changes, deletes or shows the row in its table's record buffer.
// It deletes without opening its window. Unless it completes, the buffer is left as it was found.
class RecordForm : public WindowProcedure {
 protected:
  RecordForm(const Schema& table, const std::string& name, FormOptions options);

  // For an insert: fills the cleared buffer, before the window opens.
  virtual void prime_fields() {}
  // "Aceptar": accepts every entry again, writes what the user changed, and closes. What the pass over the entries
  // changes of itself is not his, and is left as stored.
  virtual void complete();
  // These two run in a transaction, and throw DatabaseError to refuse.
  virtual void write() { editor_.write(); }
  virtual void erase() { editor_.erase(); }

  // The row as it was stored when last read: after a refusal, as another user left it.
  const Values& stored_row() const { return editor_.stored(); }

  Control ok_button();
  // "Aceptar", "Cancelar" and "Ayuda".
  Control form_buttons(std::string help_topic = {});

  bool prepare() override;
  void take_key(std::string_view key) override;
  void at_rest() override { editor_.rest(); }
  void acted() override { editor_.take_users_changes(); }
  void closed() override;

 private:
  bool is_form() const final { return true; }
  void apply_conventions() final;
  bool only_shows() const { return request() != Request::insert && request() != Request::change; }
  bool cuts_knowingly() const;
  bool replaces_knowingly();
  std::string prompt_of(std::string_view column) const;

  FormOptions options_;
  RecordEditor editor_;
  bool written_ = false;
};

template <class Record>
class Form : public RecordForm {
 protected:
  explicit Form(const std::string& name, FormOptions options = {})
      : RecordForm(Record::table, name, std::move(options)) {}
};

}  // namespace quor
