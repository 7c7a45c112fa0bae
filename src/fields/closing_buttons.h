#pragma once

#include "platform/ui/controls.h"

namespace quor {

// "Salir" and "Aceptar", at the foot of the windows that edit something held in memory.
inline Control closing_buttons(Handler accept) {
  return row({spacer(), close_button("?Button1"),
              button("Aceptar", "?Button2", std::move(accept)).as(Role::accept).with(Icon::accept)});
}

}  // namespace quor
