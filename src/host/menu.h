#pragma once

#include "host/module.h"

namespace quor {

// The host's own window, which offers the procedures that no other procedure opens.
void show_menu(FindExport exports);

}  // namespace quor
