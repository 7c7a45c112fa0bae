// The module's global objects are built when the library is loaded, and go when it is unloaded.
#pragma once

#include "platform/ui/managers.h"

namespace quor {

// The module's own, unless the host handed over others.
const ErrorManager& active_error_manager();
const IniManager& active_ini_manager();

const Translator& module_translator();

namespace QUOR {
// Each acts once per load, whatever the other did. A null argument keeps the module's own manager.
void INIT(const ErrorManager* errors, const IniManager* ini);
void KILL();
}  // namespace QUOR

}  // namespace quor
