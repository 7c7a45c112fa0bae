// The code tables from which reference values are picked.
#pragma once

#include "platform/database/table.h"

namespace quor {

// A reference list.
struct Dtr {
  Text<20> indice;
  std::int16_t por_compania = 0;  // not 0: its values are in DTX, else in DTS

  static constexpr Key dtrllave{.name = "DTRLLAVE", .columns = "INDICE", .unique = true};
  static const Table<Dtr> table;
};
extern thread_local Dtr dtr;

// A reference value common to all companies.
struct Dts {
  Text<20> codigo;
  Text<60> descripcion;
  Text<20> indice;

  static constexpr Key dtsllave{.name = "DTSLLAVE", .columns = "INDICE,CODIGO", .unique = true};
  static const Table<Dts> table;
};
extern thread_local Dts dts;

// A company's own reference value.
struct Dtx {
  Text<20> codigo;
  Text<60> descripcion;
  Text<20> compania;
  Text<20> indice;

  static constexpr Key dtxllave{.name = "DTXLLAVE", .columns = "COMPANIA,INDICE,CODIGO", .unique = true};
  static const Table<Dtx> table;
};
extern thread_local Dtx dtx;

// A job.
struct Ofi {
  Text<20> oficio;
  Text<60> descripcion;

  static constexpr Key ofillave{.name = "OFILLAVE", .columns = "OFICIO", .unique = true};
  static const Table<Ofi> table;
};
extern thread_local Ofi ofi;

// A payroll type.
struct Tnm {
  Text<20> tipo;
  Text<60> descripcion;

  static constexpr Key tnmllave{.name = "TNMLLAVE", .columns = "TIPO", .unique = true};
  static const Table<Tnm> table;
};
extern thread_local Tnm tnm;

// A payroll class.
struct Cnm {
  Text<20> clase;
  Text<60> descripcion;

  static constexpr Key cnmllave{.name = "CNMLLAVE", .columns = "CLASE", .unique = true};
  static const Table<Cnm> table;
};
extern thread_local Cnm cnm;

// A kind of employment.
struct Rel {
  Text<20> rel_laboral;
  Text<60> descripcion;

  static constexpr Key relllave{.name = "RELLLAVE", .columns = "REL_LABORAL", .unique = true};
  static const Table<Rel> table;
};
extern thread_local Rel rel;

// A kind of union membership.
struct Rsi {
  Text<20> rel_sindical;
  Text<60> descripcion;

  static constexpr Key rsillave{.name = "RSILLAVE", .columns = "REL_SINDICAL", .unique = true};
  static const Table<Rsi> table;
};
extern thread_local Rsi rsi;

// A holiday class.
struct Tva {
  Text<20> clase_vac;
  Text<60> descripcion;

  static constexpr Key tvallave{.name = "TVALLAVE", .columns = "CLASE_VAC", .unique = true};
  static const Table<Tva> table;
};
extern thread_local Tva tva;

}  // namespace quor
