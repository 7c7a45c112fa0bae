// What a user would do in a window to carry out a line of a script.
#pragma once

#include "platform/ui/screen.h"
#include "platform/ui/scripted/script.h"

namespace quor {

struct Gesture {
  Event event;
  bool ends_action = true;  // false for a step on the way: bringing a tab to the front, scrolling a list
};

// `rows_searched` carries a search for a row from one gesture to the next. Throws ScriptFailure.
Gesture next_gesture(const Window& window, const Action& action, std::size_t& rows_searched);

}  // namespace quor
