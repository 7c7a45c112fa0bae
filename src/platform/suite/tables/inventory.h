// Work variables and the procedure catalogue.
#pragma once

#include "platform/database/table.h"

namespace quor {

// The suite reads the flag as a number, so that " 1", "01" and "1.0" mark a row manual as "1" does.
inline bool reads_as_manual(std::string_view flag) { return to_real(flag) == 1; }

// The manual flag, held as the generators read it: "1" for every text that marks the row manual.
class ManualFlag : public Text<1> {
 public:
  ManualFlag() = default;
  ManualFlag(const TextLike auto& text) : Text<1>(reads_as_manual(text) ? std::string_view("1") : text) {}
};

// A work variable: something found in the suite's sources or documents, or entered by hand.
struct Wrk {
  Text<20> cns;
  Text<150> nombre;
  Text<150> descripcion;
  Text<20> tipo;
  Text<20> subtipo;
  Text<150> atributo;
  ManualFlag indmanual;  // "1": no generator deletes the row
  Text<20> apps;
  Text<150> procedimiento;
  Text<254> ayuda;
  Text<20> default_;
  Text<20> cliente;

  static constexpr Key wrkllave{.name = "WRKLLAVE", .columns = "CNS", .unique = true};
  static constexpr Key wrkllave1{.name = "WRKLLAVE1", .columns = "NOMBRE"};
  static constexpr Key wrkllave2{.name = "WRKLLAVE2", .columns = "TIPO,SUBTIPO", .found_by_leading = true};
  static const Table<Wrk> table;
};
extern thread_local Wrk wrk;

// An application.
struct Apl {
  Text<12> aplicacion;
  Text<30> descripcion;
  Text<120> ruta;

  static constexpr Key aplllave{.name = "APLLLAVE", .columns = "APLICACION", .unique = true};
  static const Table<Apl> table;
};
extern thread_local Apl apl;

// A module of an application.
struct App {
  Text<20> aplicacion;
  Text<19> modulo;
  std::int32_t version = 0;
  Text<20> procedimiento;
  Text<100> ruta;
  Text<20> tipo;
  Text<20> apps;

  static constexpr Key appllave{.name = "APPLLAVE", .columns = "APLICACION,MODULO", .unique = true};
  static const Table<App> table;
};
extern thread_local App app;

// A procedure of a module.
struct Apr {
  Text<12> aplicacion;
  Text<20> modulo;
  Text<40> procedimiento;
  Text<40> descripcion;
  Text<20> tipo;
  Text<20> documento;
  Text<254> ruta;
  Text<20> apps;

  static constexpr Key aprllave{.name = "APRLLAVE", .columns = "APLICACION,MODULO,PROCEDIMIENTO", .unique = true};
  static const Table<Apr> table;
};
extern thread_local Apr apr;

// A help document.
struct Dcm {
  Text<20> documento;
  Text<100> descripcion;
  Text<12> tipo;
  std::int16_t version = 0;

  static constexpr Key dcmllave{.name = "DCMLLAVE", .columns = "DOCUMENTO", .unique = true};
  static const Table<Dcm> table;
};
extern thread_local Dcm dcm;

// A version of a help document.
struct Dcmv {
  Text<20> documento;
  std::int16_t version = 0;
  Text<253> ruta;
  Text<254> archivo;  // the file's full name

  static constexpr Key dcmvllave{.name = "DCMVLLAVE", .columns = "DOCUMENTO,VERSION", .unique = true};
  static const Table<Dcmv> table;
};
extern thread_local Dcmv dcmv;

}  // namespace quor
