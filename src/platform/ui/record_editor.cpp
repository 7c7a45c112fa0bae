/*
 * Carries a form's row between its table and the record buffer, and settles what happens when
 * another user changed it meanwhile. start() takes the stored row, and rest() and
 * take_users_changes(), called around the user's events, mark the columns he changed. write() or
 * erase() can then run as the action of commit(). When a change is refused because the row is
 * stale, the other user's values are taken in and become the stored row for the next attempt.
 */
#include "platform/ui/record_editor.h"

#include <map>

#include "platform/ui/managers.h"

namespace quor {
namespace {

// Kept by form name: commit() fills it and recall() reads it.
thread_local std::map<std::string, Values> last_saved;

}  // namespace

std::string refusal(Request request, const DatabaseError& error) {
  const std::string why = error.code() == DatabaseError::refused ? error.driver_message() : error.what();
  return concat(request == Request::remove ? "No se pudo borrar el registro|" : "No se pudo grabar el registro|", why);
}

std::string refusal_of_merge(bool contested) {
  return concat(
      "No se pudo grabar el registro|Otro usuario cambió el registro mientras usted lo editaba|La ventana "
      "muestra ahora sus cambios junto con los de usted: \"Aceptar\" ",
      contested ? "le pregunta antes de reemplazar lo que los dos cambiaron" : "graba lo que ve");
}

Values merged(const Values& read, Values typed, const Values& current) {
  // Read 5, typed 5 and current 7 gives 7; read 5, typed 6 and current 7 keeps 6. The three rows
  // must have the same columns in the same order.
  for (std::size_t at = 0; at < typed.size(); ++at) {
    if (typed[at] == read[at]) typed[at] = current[at];
  }
  return typed;
}

void RecordEditor::start(Request request, const Handler& prime) {
  request_ = request;
  users_.assign(table_.columns().size(), false);
  held_in_part_.assign(table_.columns().size(), false);
  stored_ = table_.read_buffer();
  if (request == Request::insert) {
    table_.clear_buffer();
    prime();
    primed_ = table_.read_buffer();
  } else {
    const Values whole = table_.reread_whole(stored_).value_or(stored_);
    // stored_ must have the form that the buffer holds, or a text cut to fit would look changed by
    // the user. Comparing it with the whole row then shows which texts were cut.
    stored_ = table_.as_held(whole);
    for (std::size_t at = 0; at < whole.size(); ++at) {
      held_in_part_[at] = table_.columns()[at].type == Value::Type::text && whole[at] != stored_[at];
    }
    table_.fill_buffer(stored_);
  }
}

std::vector<std::size_t> RecordEditor::cut_by_the_user() const {
  const Values typed = table_.read_buffer();
  std::vector<std::size_t> columns;
  for (std::size_t at = 0; at < typed.size(); ++at) {
    if (users_[at] && held_in_part_[at] && typed[at] != stored_[at]) columns.push_back(at);
  }
  return columns;
}

void RecordEditor::take_users_changes() {
  const Values now = table_.read_buffer();
  for (std::size_t at = 0; at < now.size() && at < at_rest_.size(); ++at) {
    // A mark isn't taken back here: a column typed back to its old value still counts as the
    // user's.
    if (now[at] != at_rest_[at]) users_[at] = true;
  }
  at_rest_ = now;
}

void RecordEditor::write() {
  Values row = table_.read_buffer();
  if (request_ == Request::insert) {
    table_.require_parent(primed_, row);
    table_.number(row);
    table_.insert_row(row);
    return table_.fill_buffer(row);
  }
  for (std::size_t at = 0; at < row.size(); ++at) {
    // A column without the user's mark goes back to its stored value, so that only his changes
    // reach the table.
    if (!users_[at]) row[at] = stored_[at];
  }
  table_.fill_buffer(row);
  if (gone_) {
    table_.require_parent(stored_, row);
    return table_.insert_row(row);
  }
  if (row == stored_) return;
  table_.require_parent(stored_, row);
  table_.update_row(stored_, row);
}

bool RecordEditor::commit(const Handler& action) {
  // write() alters the buffer before the database may refuse the row. What was typed is put back
  // first on a refusal, since refusal_of_stale_row() compares the buffer with stored_.
  const Values typed = table_.read_buffer();
  try {
    Transaction transaction;
    action();
    transaction.commit();
  } catch (const DatabaseError& error) {
    table_.fill_buffer(typed);
    const bool stale = error.code() == DatabaseError::row_changed && request_ != Request::insert;
    file_errors().report(stale ? refusal_of_stale_row() : refusal(request_, error));
    return false;
  }
  gone_ = false;
  if (request_ != Request::remove) last_saved[form_] = table_.read_buffer();
  return true;
}

// Another user deleted or changed the row since it was read: the user learns which, and what remains for him.
std::string RecordEditor::refusal_of_stale_row() {
  const auto current = table_.reread(stored_);
  if (request_ == Request::remove) {
    return current ? "No se pudo borrar el registro|Otro usuario cambió el registro mientras usted lo veía|Ábralo "
                     "de nuevo para ver cómo quedó antes de borrarlo"
                   : "No se pudo borrar el registro|Otro usuario ya lo borró";
  }
  if (!current) {
    // Makes the next write() insert the row instead of updating it, until a commit succeeds.
    gone_ = true;
    return "No se pudo grabar el registro|Otro usuario borró el registro mientras usted lo editaba|\"Aceptar\" "
           "lo graba de nuevo como usted lo ve; \"Cancelar\" lo deja borrado";
  }
  take_in_others_changes(*current);
  return refusal_of_merge(!contested_.empty());
}

// The user now sees the other's values wherever he typed none of his own, and may accept again.
void RecordEditor::take_in_others_changes(const Values& current) {
  const Values typed = table_.read_buffer();
  for (std::size_t at = 0; at < typed.size(); ++at) {
    // Stored 5, typed 6 and current 7 is contested; when both users made it 7, it isn't.
    const bool both_changed = typed[at] != stored_[at] && current[at] != stored_[at];
    if (both_changed && typed[at] != current[at] && std::ranges::count(contested_, at) == 0) {
      contested_.push_back(at);
    }
  }
  // merged() needs the old stored_, so that is replaced only afterwards. The next write() then
  // updates from the row as the other user left it.
  table_.fill_buffer(merged(stored_, typed, current));
  stored_ = current;
}

std::vector<std::size_t> RecordEditor::contested() const {
  const Values typed = table_.read_buffer();
  std::vector<std::size_t> columns = contested_;
  // A value that now equals the stored one leaves nothing to ask the user about.
  std::erase_if(columns, [&](std::size_t at) { return typed[at] == stored_[at]; });
  return columns;
}

void RecordEditor::recall(const Variable& variable) const {
  const auto saved = last_saved.find(form_);
  if (saved == last_saved.end() || variable.table() != &table_) return;
  variable.set(saved->second[table_.column_index(variable.column())]);
}

}  // namespace quor
