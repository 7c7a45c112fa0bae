#pragma once

#include <string_view>

namespace quor {

// Opens a file with its associated program, and tells the user when the shell can't.
void o_ejecuta(std::string_view file);

}  // namespace quor
