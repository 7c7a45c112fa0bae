#pragma once

#include "frame/sql_errors.h"
#include "platform/suite/host_values.h"
#include "platform/ui/browse.h"

namespace quor {

using Procedure = std::function<void()>;

// An entry that names a row of another table, and the "..." beside it.
struct Lookup {
  std::string button;  // the control's name
  Variable code;       // the other table's column: it takes the entry to the picker, and the choice back
  Predicate fetch;     // reads the row that the entry names
  Procedure picker;
  Handler then;       // optional: runs once the entry is blank, found or picked
  Handler cancelled;  // optional: runs when the button's pick is cancelled
};

// The skeleton of every procedure that has a window: the request and the response, the user's rights on the
// procedure, its lists and its controls, the help on Alt+F11 and the rights editor on Alt+F12.
class WindowProcedure : public WindowManager {
 public:
  // The whole procedure. Its answer is left in `globalresponse`.
  void call();

 protected:
  // `name` is the key of the procedure's rights and help; `box` words the database errors that end an action.
  explicit WindowProcedure(std::string name, SqlBox box = {}) : name_(std::move(name)), box_(box) {}

  const std::string& name() const { return name_; }
  Request request() const { return request_; }

  // A form opens to view for a user whose only right on it is to view, whatever its caller asks for.
  virtual bool is_form() const { return false; }
  // The controls that rights govern: every entry and button in window order, unless a window says otherwise.
  virtual std::vector<std::string> rights_list() const;

  // Opens a form or a picker on the window's behalf: to view only, for a user who holds none of the window's
  // rights, and not at all from a window that is itself open to view. True when it answers completed.
  bool run_with(Request request, const Procedure& procedure) const;

  // "Ayuda". Its topic is the procedure's own unless another is given.
  Control help_button(std::string topic = {}) const;
  // "&Seleccionar", which shows only under the select request.
  Control select_button(Browse& list);
  // "&Insertar", "&Cambiar" and "&Borrar", named "?Insert", "?Change" and "?Delete" followed by `suffix`.
  Control update_buttons(Browse& list, const Procedure& form, std::string_view suffix = {});
  // A code that names no row opens the picker; a cancelled pick returns to the entry.
  Control with_lookup(Control entry, Lookup lookup);

  void take_key(std::string_view key) override;
  void report(const DatabaseError& error) override { stop_at(error, box_); }
  void report(const FileError& error) override;
  void apply_conventions() override;

 private:
  struct UpdateButton {
    std::string name;
    Request request;
    Browse* list;
  };

  void update(Browse& list, Request request, const Procedure& form) const;
  bool may(Request request) const;
  void apply_control_rights() const;
  void apply_list_rights() const;
  void show_help(std::string_view topic) const;
  void define_rights() const;

  std::string name_;
  SqlBox box_;
  Request request_ = Request::none;
  Rights rights_;
  std::vector<UpdateButton> update_buttons_;
};

}  // namespace quor
