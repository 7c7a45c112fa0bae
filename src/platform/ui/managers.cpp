/*
 * Tells the user of errors, keeps settings and translates texts. The error manager in use and the
 * name of the running procedure are held per thread, so what one thread sets doesn't reach
 * another. A FileError from writing a setting goes to that thread's manager and not to the caller.
 */
#include "platform/ui/managers.h"

#include "platform/system/disk.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

const ErrorManager plain_errors;
thread_local const ErrorManager* thread_file_errors = nullptr;
thread_local std::string running_procedure;

}  // namespace

void ErrorManager::report(std::string_view text) const {
  message(std::string(text), procedure().empty() ? "Error" : "Error en " + procedure(), Sign::hand);
}

// The old name comes back so that a caller can restore it afterwards.
std::string ErrorManager::set_procedure(std::string name) const {
  return std::exchange(running_procedure, std::move(name));
}
const std::string& ErrorManager::procedure() const { return running_procedure; }

// Only the pointer is kept, so the manager must live until another is set or the thread stops
// using it.
void set_file_errors(const ErrorManager* errors) { thread_file_errors = errors; }
const ErrorManager& file_errors() { return thread_file_errors != nullptr ? *thread_file_errors : plain_errors; }

void IniManager::update(std::string_view section, std::string_view key, std::string_view value) const {
  try {
    file_.put(section, key, value);
  } catch (const FileError& error) {
    file_errors().report("No se pudo guardar la configuración|" + error.describe());
  }
}

std::string Translator::translate(const std::string& text) const {
  const auto found = translations_.find(text);
  return found == translations_.end() ? text : found->second;
}

void Translator::translate(Window& window) const {
  window.title = translate(window.title);
  for (Control* control : window.controls()) control->text = translate(control->text);
}

}  // namespace quor
