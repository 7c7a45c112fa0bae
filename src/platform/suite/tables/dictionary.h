// The data dictionary: the suite's files, their keys and fields, and its callable functions.
#pragma once

#include "platform/database/table.h"

namespace quor {

// A database file, or an infotype.
struct Vrf {
  Text<6> archivo;
  Text<30> descripcion;
  Text<255> propiedad;  // the declaration behind the label
  Text<1> indinfotipo;  // "1" for an infotype
  std::int32_t posini = 0;
  std::int32_t longitud = 0;

  static constexpr Key vrfllave{.name = "VRFLLAVE", .columns = "ARCHIVO", .unique = true};
  static const Table<Vrf> table;
};
extern thread_local Vrf vrf;

// A key of a file.
struct Vrk {
  Text<6> archivo;
  std::int32_t cns = 0;
  Text<25> llave_k;
  Text<255> descripcion;  // the declaration behind the label

  static constexpr Key vrkllave{.name = "VRKLLAVE", .columns = "ARCHIVO,CNS", .unique = true};
  static const Table<Vrk> table;
};
extern thread_local Vrk vrk;

// A field of a file.
struct Vrh {
  Text<6> archivo;
  std::int32_t cns = 0;  // declaration order, with gaps
  Text<160> nombre_c;
  Text<30> descripcion;
  Text<100> tipo;  // the declaration behind the label
  Text<12> picture;
  std::int32_t posini = 0;
  std::int32_t longitud = 0;

  static constexpr Key vrhllave{.name = "VRHLLAVE", .columns = "ARCHIVO,CNS", .unique = true};
  static constexpr Key vrhllave1{.name = "VRHLLAVE1", .columns = "NOMBRE_C,ARCHIVO"};
  static constexpr Key vrhllave2{.name = "VRHLLAVE2", .columns = "ARCHIVO,NOMBRE_C"};
  static const Table<Vrh> table;
};
extern thread_local Vrh vrh;

// A function that instruction texts may call.
struct Frf {
  Text<160> nombre_f;
  Text<30> descripcion;
  Text<160> nombre_ext;
  Text<253> explicacion;  // holds the prototype when that is too long for its own column
  Text<50> prototipo;

  static constexpr Key frfllave{.name = "FRFLLAVE", .columns = "NOMBRE_F", .unique = true};
  static constexpr Key frfllave1{.name = "FRFLLAVE1", .columns = "NOMBRE_EXT"};
  static const Table<Frf> table;
};
extern thread_local Frf frf;

}  // namespace quor
