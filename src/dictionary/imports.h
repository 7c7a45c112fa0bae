// Each import replaces its tables in one Replacement. One that stores no row, or throws, leaves them as they were.
#pragma once

#include <cstddef>

#include "platform/system/files.h"

namespace quor {

struct ImportCount {
  std::size_t stored = 0;
  std::size_t refused = 0;
  bool cut_short = false;  // the text ends in mid-declaration or mid-procedure, so nothing is stored
};

// Infotypes stay, with their keys and fields.
ImportCount import_dictionary(LineReader& text);
ImportCount import_functions(LineReader& text);

}  // namespace quor
