// Policies, with their fields and modules.
#pragma once

#include "platform/database/table.h"

namespace quor {

// A policy.
struct Plt {
  Text<8> politica;
  Text<60> descripcion;
  Text<60> usermdl;      // folder and name of the user model, without extension
  std::int16_t t32 = 0;  // 1: not compiled
  Text<20> tipo;
  Text<5> ejecutable;
  Text<60> pthdoc;
  Text<5> primario;
  Text<1> retirados;
  double tope_max = 0;
  Text<2> debitos;
  Text<2> creditos;
  std::int16_t int_word = 0;
  Text<8> doc_modelo;
  Text<8> arh_datos;
  Text<10> tipdcm;
  std::int32_t n_llaves = 0;
  Text<255> filtro;
  Text<255> orden;
  Text<255> rompimiento;
  Text<1'000'000> instruccion;  // the editor takes 12,000 characters, and holds a longer program whole

  static constexpr Key pltllave{.name = "PLTLLAVE", .columns = "POLITICA", .unique = true};
  static constexpr Key pltllave1{.name = "PLTLLAVE1", .columns = "DESCRIPCION"};
  static constexpr Key pltllave2{.name = "PLTLLAVE2", .columns = "TIPO"};
  static const Table<Plt> table;
};
extern thread_local Plt plt;

// The programs that a generation of some policies claims, from the first code to the last, for as long as its host
// holds the turn of the same number.
struct Pltgen {
  std::int64_t sesion = 0;
  Text<8> primera;
  Text<8> ultima;

  static constexpr Key pltgenllave{.name = "PLTGENLLAVE", .columns = "SESION", .unique = true};
  static const Table<Pltgen> table;
};
extern thread_local Pltgen pltgen;

// A field of a policy. Each policy type uses its own few of the columns.
struct Plx {
  Text<8> politica;
  std::int32_t cns = 0;
  Text<20> nom_campo;
  Text<60> descripcion;
  Text<12> relacion;
  Text<50> constante_;
  Text<30> archivo_rel;
  Text<30> campo_rel;
  Text<255> idffnc;
  std::int32_t pos_i = 0;
  std::int16_t longitud = 0;
  std::int16_t decimales = 0;
  Text<1> tipo;
  Text<1> val_def;
  Text<40> val_a;
  double val_n = 0;
  std::int16_t psc_ini = 0;
  std::int16_t lng_rel = 0;
  Text<8> t_dato;
  std::int32_t charact = 0;
  std::int16_t places = 0;
  Text<6> pic_screen;
  Text<40> prompt_text;
  Text<40> prompt_col;
  std::int16_t ind_llave = 0;
  Text<15> validacion;
  Text<8> arch_look;
  Text<255> string_look;
  Text<15> default_;
  Text<225> tpreg;
  Text<255> vlr_def;
  Text<255> regla;
  Text<1> indimpr;

  static constexpr int most_places = 9;

  static constexpr Key plxllave{.name = "PLXLLAVE", .columns = "POLITICA,CNS", .unique = true};
  static constexpr Key plxllave1{.name = "PLXLLAVE1", .columns = "POLITICA,NOM_CAMPO"};
  static const Table<Plx> table;
};
extern thread_local Plx plx;

// A module of a policy: a sub-module when its name holds ".CLW", else a library.
struct Plm {
  Text<8> politica;
  Text<12> modulo_;
  Text<12> proceso;  // the sub-module's policy, or a prototype of the library

  static constexpr Key plmllave{.name = "PLMLLAVE", .columns = "POLITICA,MODULO_,PROCESO", .unique = true};
  static const Table<Plm> table;
};
extern thread_local Plm plm;

}  // namespace quor
