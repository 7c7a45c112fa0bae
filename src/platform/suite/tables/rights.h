// Who may do what.
#pragma once

#include "platform/database/table.h"

namespace quor {

// A user. "ana" and "ANA" are two, as they are for the system and for a server.
struct Qyvusr {
  Text<64> usuario;
  Text<4> grupo;
  std::uint8_t titular = 0;  // 1: created the database, and holds every right

  static constexpr Key qyvusrllave{.name = "QYVUSREXACTA", .columns = "USUARIO", .unique = true};
  static const Table<Qyvusr> table;
};
extern thread_local Qyvusr qyvusr;

// A user's rights on a procedure.
struct Qyvprc {
  Text<64> usuario;
  Text<12> aplicacion;
  Text<25> procedimiento;
  std::uint8_t ejecuta = 0;
  std::uint8_t a_adi = 0;
  std::uint8_t a_mod = 0;
  std::uint8_t a_bor = 0;
  std::uint8_t a_veronly = 0;

  static constexpr Key qyvprcllave{
      .name = "QYVPRCEXACTA", .columns = "USUARIO,APLICACION,PROCEDIMIENTO", .unique = true};
  static const Table<Qyvprc> table;
};
extern thread_local Qyvprc qyvprc;

// A group's restriction on a control of a procedure.
struct Qyvctl {
  Text<12> aplicacion;
  Text<25> procedimiento;
  Text<4> grupo;
  Text<41> control;
  Text<1> sccnoejec;  // "1" always, "2" while a row is changed
  Text<1> sccver;     // "D" disabled, else hidden

  static constexpr Key qyvctlllave{
      .name = "QYVCTLLLAVE", .columns = "APLICACION,PROCEDIMIENTO,GRUPO,CONTROL", .unique = true};
  static const Table<Qyvctl> table;
};
extern thread_local Qyvctl qyvctl;

}  // namespace quor
