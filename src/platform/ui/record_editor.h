#pragma once

#include "platform/ui/request.h"
#include "platform/ui/window.h"

namespace quor {

// What the user is told of a row that could not be written.
std::string refusal(Request request, const DatabaseError& error);
// After another user's changes were taken in, what the next "Aceptar" does; `contested`: both changed one value.
std::string refusal_of_merge(bool contested);
// The row as it is now, but for the values that the user changed since he read it.
Values merged(const Values& read, Values typed, const Values& current);

// A form's dealings with its table. The record buffer is what is edited; the row as it is stored is kept apart.
class RecordEditor {
 public:
  // `form` names the form, whose last saved row each thread remembers.
  RecordEditor(const Schema& table, std::string form) : table_(table), form_(std::move(form)) {}

  const Schema& table() const { return table_; }
  // The row as it was stored when last read.
  const Values& stored() const { return stored_; }

  // An insert starts from a clear buffer that `prime` fills; any other request from the buffer's row as it is stored
  // now.
  void start(Request request, const Handler& prime);
  // The buffer as the window waits with it for the user, and then as one of his events left it.
  void rest() { at_rest_ = table_.read_buffer(); }
  void take_users_changes();

  // Inserts the row, or changes the columns that the user changed; nothing when he changed none; inserts anew a row
  // that another user deleted meanwhile. What else the buffer holds is put back as stored. Throws DatabaseError.
  void write();
  void erase() const { table_.delete_row(stored_); }
  // Puts the stored row back into the buffer.
  void abandon() const { table_.fill_buffer(stored_); }

  // Runs `action` in one transaction. A refusal is told to the user, and what was typed stays in the buffer.
  bool commit(const Handler& action);

  // The history key: the variable takes its value from the row that this form saved last.
  void recall(const Variable& variable) const;

  // The columns that the user changed from a text that was stored wider than the buffer holds.
  std::vector<std::size_t> cut_by_the_user() const;

  // The columns in which a refused change met another user's, where the buffer still holds the user's value.
  std::vector<std::size_t> contested() const;
  // The user has seen the other's values, and keeps his own.
  void overrule() { contested_.clear(); }

 private:
  std::string refusal_of_stale_row();
  void take_in_others_changes(const Values& current);

  const Schema& table_;
  std::string form_;
  Request request_ = Request::none;
  Values stored_;
  Values primed_;
  Values at_rest_;
  std::vector<bool> users_;         // for each column, whether the user changed it
  std::vector<bool> held_in_part_;  // whether it was stored wider than the buffer holds
  std::vector<std::size_t> contested_;
  bool gone_ = false;  // another user deleted the row: the next write inserts it anew
};

}  // namespace quor
