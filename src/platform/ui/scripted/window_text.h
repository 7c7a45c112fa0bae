#pragma once

#include "platform/ui/window.h"

namespace quor {

// The window as lines of text: each visible control with its name, text, value and flags, and some rows of each list.
std::vector<std::string> describe(const Window& window);

// Line breaks become "|".
std::string on_one_line(std::string_view text);

}  // namespace quor
