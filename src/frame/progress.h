#pragma once

#include <cstdint>

#include "platform/ui/window.h"

namespace quor {

// The bar that shows GLO:TREG.
Control progress_bar();

// Sets GLO:TREG and lets the top window repaint. Cheap enough for every line of a file.
void show_progress(std::int64_t done, std::int64_t total);

// GLO:TREG is 0 when a process starts, and again when it ends, however that is.
class ProgressScope {
 public:
  ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  ~ProgressScope();
};

}  // namespace quor
