#pragma once

#include "platform/system/text.h"

namespace quor {

struct RebuildOptions {
  std::string pathdll = ".\\dll";     // where the sources are
  std::string pathmdl = ".\\qyvdat";  // where the models are written
  std::string ruta = pathmdl;         // the folder that policies name for them
  bool rutaplt = false;               // policies that exist already are made to name it too
};

// Writes the model of one source, and sees that a policy calls it. What happens goes to the process log, and the
// step at hand to `status`. After any failure the old model is still in place.
void rebuild_model(std::string_view source_name, const RebuildOptions& options, Text<255>& status);

}  // namespace quor
