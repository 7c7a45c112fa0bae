/*
 * Keeps the module's managers in one global object and passes them to the table layer and the two
 * suite libraries. The accessors read its pointers, which INIT may redirect to the host's
 * managers.
 */
#include "frame/lifecycle.h"

#include <utility>

#include "frame/process_turn.h"
#include "platform/database/database.h"
#include "platform/suite/vord.h"
#include "platform/suite/wopa.h"

namespace quor {
namespace {

struct Module {
  Module() { name_what_keeps_the_database_busy(processes_running_elsewhere); }
  // The tables must not be left reporting to a manager that is unloaded, nor the database asking it.
  ~Module() {
    // A manager that someone else has set since is left in place.
    if (&file_errors() == &own_errors) set_file_errors(nullptr);
    name_what_keeps_the_database_busy(nullptr);
  }

  ErrorManager own_errors;
  IniManager own_ini{"QUOR.INI"};
  Translator translator;
  const ErrorManager* errors = &own_errors;
  const IniManager* ini = &own_ini;
  bool initialised = false;
  bool shut_down = false;
} loaded;

}  // namespace

const ErrorManager& active_error_manager() { return *loaded.errors; }
const IniManager& active_ini_manager() { return *loaded.ini; }
const Translator& module_translator() { return loaded.translator; }

void QUOR::INIT(const ErrorManager* errors, const IniManager* ini) {
  // The flag is set before the work, so a second call returns at once, even if the first one
  // threw.
  if (std::exchange(loaded.initialised, true)) return;
  if (errors != nullptr) loaded.errors = errors;
  if (ini != nullptr) loaded.ini = ini;
  // Takes the resolved manager, never null, while the libraries below get the host's arguments as
  // they came.
  set_file_errors(loaded.errors);
  wopa::library.init(errors, ini);
  vord::library.init(errors, ini);
}

void QUOR::KILL() {
  if (std::exchange(loaded.shut_down, true)) return;
  wopa::library.kill();
  vord::library.kill();
}

}  // namespace quor
