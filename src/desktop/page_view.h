/*
 * Declares the factory that gives its caller a new page view.
 */
#pragma once

#include <memory>

#include "desktop/control_view.h"

namespace quor {

std::unique_ptr<ControlView> make_page_view(Control& control, EventSink& sink);

}  // namespace quor
