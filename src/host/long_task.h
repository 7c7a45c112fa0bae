#pragma once

#include "platform/suite/vord.h"

namespace quor {

// Runs a long task of the sign-in under a window of its own, which tells `text` and how far the task got.
void show_long_task(std::string_view text, const vord::LongTask& task);

}  // namespace quor
