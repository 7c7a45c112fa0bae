/*
 * Declares the factory that gives its caller a new list view.
 */
#pragma once

#include <memory>

#include "desktop/control_view.h"

namespace quor {

std::unique_ptr<ControlView> make_list_view(Control& control, EventSink& sink);

}  // namespace quor
