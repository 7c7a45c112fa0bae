#include "platform/ui/record_editor.h"

#include <map>

#include "platform/ui/managers.h"

namespace quor {
namespace {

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
  for (std::size_t at = 0; at < typed.size(); ++at) {
    if (typed[at] == read[at]) typed[at] = current[at];
  }
  return typed;
}

void RecordEditor::start(Request request, const Handler& prime) {
  request_ = request;
  stored_ = table_.read_buffer();
  if (request == Request::insert) {
    table_.clear_buffer();
    prime();
    primed_ = table_.read_buffer();
  } else {
    stored_ = table_.reread(stored_).value_or(stored_);
    table_.fill_buffer(stored_);
  }
}

void RecordEditor::write() const {
  Values row = table_.read_buffer();
  table_.require_parent(request_ == Request::insert ? primed_ : stored_, row);
  if (request_ != Request::insert && !gone_) return table_.update_row(stored_, row);
  if (request_ == Request::insert) table_.number(row);
  table_.insert_row(row);
  table_.fill_buffer(row);
}

bool RecordEditor::commit(const Handler& action) {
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
    const bool both_changed = typed[at] != stored_[at] && current[at] != stored_[at];
    if (both_changed && typed[at] != current[at] && std::ranges::count(contested_, at) == 0) {
      contested_.push_back(at);
    }
  }
  table_.fill_buffer(merged(stored_, typed, current));
  stored_ = current;
}

std::vector<std::size_t> RecordEditor::contested() const {
  const Values typed = table_.read_buffer();
  std::vector<std::size_t> columns = contested_;
  std::erase_if(columns, [&](std::size_t at) { return typed[at] == stored_[at]; });
  return columns;
}

void RecordEditor::recall(const Variable& variable) const {
  const auto saved = last_saved.find(form_);
  if (saved == last_saved.end() || variable.table() != &table_) return;
  variable.set(saved->second[table_.column_index(variable.column())]);
}

}  // namespace quor
