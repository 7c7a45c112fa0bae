// The name of the generation model: a default in the system parameters, which a company's INI entry overrides.
#pragma once

#include <string_view>

namespace quor {

// Into glo.mdlgen. Parameters that name no model are told of, and get `fallback`. False, with glo.mdlgen as it was,
// when what is stored can't be read.
[[nodiscard]] bool read_model_name(std::string_view fallback);
void write_model_name();

}  // namespace quor
