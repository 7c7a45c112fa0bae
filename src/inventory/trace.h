#pragma once

#include "frame/process_log.h"
#include "platform/system/text.h"

namespace quor {

// Writes to the process log as far as a debug level asks for: 0 nothing, 2 the details too.
struct Trace {
  // At the level that a system variable holds.
  static Trace set_by(std::string_view variable);

  void operator()(const auto&... pieces) const {
    if (level != 0) log_line(concat(pieces...));
  }

  void detail(const auto&... pieces) const {
    if (level == 2) log_line(concat(pieces...));
  }

  std::uint8_t level = 0;
};

}  // namespace quor
