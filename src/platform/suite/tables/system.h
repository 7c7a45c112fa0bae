// The suite's own settings.
#pragma once

#include "platform/database/table.h"

namespace quor {

// The system parameters: one row.
struct Vsy {
  Text<8> mdlgen;  // the default generation model

  static const Table<Vsy> table;
};
extern thread_local Vsy vsy;

// A system variable.
struct Vsv {
  Text<40> idvariable;
  Text<60> descripcion;
  Text<20> tipo;
  Text<255> valor;

  static constexpr Key vsvllave{.name = "VSVLLAVE", .columns = "IDVARIABLE", .unique = true};
  static const Table<Vsv> table;
};
extern thread_local Vsv vsv;

}  // namespace quor
