#pragma once

#include <memory>

#include "desktop/control_view.h"

namespace quor {

using ControlViews = std::vector<std::unique_ptr<ControlView>>;

// Whether the control, or a visible one inside it, takes the room that a window gains.
bool grows(const Control& control);

// Makes the views of a container and of everything inside it, and lays them out. The container's own comes first.
ControlViews lay_out(Control& root, EventSink& sink);

}  // namespace quor
