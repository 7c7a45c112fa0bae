// The document catalogue.
#pragma once

#include "platform/database/table.h"

namespace quor {

// A keyword or a connector.
struct Dkct {
  std::int32_t cnsdkct = 0;
  Text<255> palabra;
  Text<1> tipo;  // "P" keyword, "C" connector
  Text<255> explicacion;

  static constexpr Key dkctllave1{.name = "DKCTLLAVE1", .columns = "PALABRA"};
  static const Table<Dkct> table;
};
extern thread_local Dkct dkct;

// A source of documents.
struct Dkft {
  std::int32_t cnsdkft = 0;
  Text<50> fuente;
  Text<255> explicacion;
  Text<1> catalogafuente;
  Text<5> metodo_catalogacion;
  Text<5> metodo_busqueda;

  static constexpr Key dkftllave{.name = "DKFTLLAVE", .columns = "FUENTE", .unique = true};
  static const Table<Dkft> table;
};
extern thread_local Dkft dkft;

// A tag of a source.
struct Dktg {
  Text<50> fuente;
  Text<20> tag;
  Text<255> descripcion;
  Text<5> metodo_catalogacion;
  Text<5> metodo_busqueda;
  std::int32_t frecuencia = 0;
  std::int32_t prioridad = 0;
  std::uint8_t ind_subtag = 0;
  Text<6> plantilla;
  Text<20> subtag;
  Text<20> auxiliar;

  static constexpr Key dktgllave{.name = "DKTGLLAVE", .columns = "FUENTE,TAG", .unique = true};
  static const Table<Dktg> table;
};
extern thread_local Dktg dktg;

}  // namespace quor
