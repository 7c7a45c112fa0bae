#pragma once

#include <cstdint>
#include <string>

namespace quor {

struct GeneratorSettings {
  std::string pthsrcgen;   // file names are appended to it as it stands
  std::uint8_t win32 = 0;  // not 0: the model's 32-bit sections
};

// From the system variables.
GeneratorSettings read_generator_settings();
std::string read_source_folder();
// The policy lists read GLO:MDLGEN. This does, for a host that has opened none of them: false when it can't.
[[nodiscard]] bool ensure_model_name();
// Throws DatabaseError, and the variable is then as it was.
void store_source_folder(std::string_view folder);

}  // namespace quor
