/*
 * Turns work done into a whole percentage in one shared value, which the bar shows and a scope
 * clears at both ends.
 */
#include "frame/progress.h"

#include "platform/suite/host_values.h"
#include "platform/ui/window_manager.h"

namespace quor {

Control progress_bar() { return progress({"GLO:TREG", vord::glo.treg}); }

void show_progress(std::int64_t done, std::int64_t total) {
  // 7 of 9 gives 77; done past the total stays at 100, and an empty total gives 0 instead of a
  // division by zero.
  vord::glo.treg = total > 0 ? static_cast<std::int32_t>(std::min(done, total) * 100 / total) : 0;
  WindowManager::redisplay();
}

ProgressScope::ProgressScope() { vord::glo.treg = 0; }
ProgressScope::~ProgressScope() { vord::glo.treg = 0; }

}  // namespace quor
