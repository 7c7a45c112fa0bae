#pragma once

#include <memory>

#include "desktop/control_view.h"

namespace quor {

// For any control that is neither a container nor a list.
std::unique_ptr<ControlView> make_field_view(Control& control, EventSink& sink);

}  // namespace quor
