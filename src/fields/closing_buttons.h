#pragma once

#include "frame/window_procedure.h"

namespace quor {

// A form over something held in memory, which its caller stores.
class MemoryForm : public WindowProcedure {
 protected:
  using WindowProcedure::WindowProcedure;

  // "Salir" and "Aceptar". Open to view, both only close.
  Control closing_buttons(Handler accept) {
    if (request() == Request::view) accept = [this] { close(); };
    return row({spacer(), close_button("?Button1"),
                button("Aceptar", "?Button2", std::move(accept)).as(Role::accept).with(Icon::accept)});
  }

 private:
  bool is_form() const final { return true; }

  void apply_conventions() final {
    WindowProcedure::apply_conventions();
    if (request() != Request::view) return;
    window().action = "View Record";
    for (Control* control : window().controls()) control->read_only = control->is_input() && !control->searches;
  }
};

}  // namespace quor
