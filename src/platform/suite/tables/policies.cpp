/*
 * Describes the tables of policies, their fields and modules, and of the ranges claimed for
 * generation, with a current row per thread for each. Plt is the parent of Plx and Plm through
 * POLITICA, and both ends state the link. Pltgen stands apart: it holds program codes as the ends
 * of a range and is tied to no policy row.
 */
#include "platform/suite/tables/policies.h"

namespace quor {

thread_local Plt plt;
// Only POLITICA is unique; descriptions and types may repeat. A further table that hangs on a
// policy needs an entry among the children here as well as of_policy in its own description.
const Table<Plt> Plt::table{
    "PLT",
    []() -> auto& { return plt; },
    {{"POLITICA", &Plt::politica},
     {"DESCRIPCION", &Plt::descripcion},
     {"USERMDL", &Plt::usermdl},
     {"T32", &Plt::t32},
     {"TIPO", &Plt::tipo},
     {"EJECUTABLE", &Plt::ejecutable},
     {"PTHDOC", &Plt::pthdoc},
     {"PRIMARIO", &Plt::primario},
     {"RETIRADOS", &Plt::retirados},
     {"TOPE_MAX", &Plt::tope_max},
     {"DEBITOS", &Plt::debitos},
     {"CREDITOS", &Plt::creditos},
     {"INT_WORD", &Plt::int_word},
     {"DOC_MODELO", &Plt::doc_modelo},
     {"ARH_DATOS", &Plt::arh_datos},
     {"TIPDCM", &Plt::tipdcm},
     {"N_LLAVES", &Plt::n_llaves},
     {"FILTRO", &Plt::filtro},
     {"ORDEN", &Plt::orden},
     {"ROMPIMIENTO", &Plt::rompimiento},
     {"INSTRUCCION", &Plt::instruccion}},
    {.keys = {pltllave, pltllave1, pltllave2}, .children = {{&Plx::table, "POLITICA"}, {&Plm::table, "POLITICA"}}}};

thread_local Pltgen pltgen;
// SESION is the whole unique key, so a session has at most one range at a time, and a claim on
// many programs is still one row.
const Table<Pltgen> Pltgen::table{
    "PLTGEN",
    []() -> auto& { return pltgen; },
    {{"SESION", &Pltgen::sesion}, {"PRIMERA", &Pltgen::primera}, {"ULTIMA", &Pltgen::ultima}},
    {.keys = {pltgenllave}}};

// Shared by Plx and Plm, so both refer to a policy by the same column and the same wording. As a
// constexpr it is initialized before the tables that use it.
constexpr Parent of_policy{&Plt::table, "POLITICA", "la política"};

thread_local Plx plx;
// Each name must stand beside its own member. ARCHIVO_REL and CAMPO_REL are both Text<30>, so
// crossing their members would still compile and would exchange the two values. CNS tells the
// fields of a policy apart; NOM_CAMPO is in a key that is not unique and may repeat.
const Table<Plx> Plx::table{"PLX",
                            []() -> auto& { return plx; },
                            {{"POLITICA", &Plx::politica},
                             {"CNS", &Plx::cns},
                             {"NOM_CAMPO", &Plx::nom_campo},
                             {"DESCRIPCION", &Plx::descripcion},
                             {"RELACION", &Plx::relacion},
                             {"CONSTANTE_", &Plx::constante_},
                             {"ARCHIVO_REL", &Plx::archivo_rel},
                             {"CAMPO_REL", &Plx::campo_rel},
                             {"IDFFNC", &Plx::idffnc},
                             {"POS_I", &Plx::pos_i},
                             {"LONGITUD", &Plx::longitud},
                             {"DECIMALES", &Plx::decimales},
                             {"TIPO", &Plx::tipo},
                             {"VAL_DEF", &Plx::val_def},
                             {"VAL_A", &Plx::val_a},
                             {"VAL_N", &Plx::val_n},
                             {"PSC_INI", &Plx::psc_ini},
                             {"LNG_REL", &Plx::lng_rel},
                             {"T_DATO", &Plx::t_dato},
                             {"CHARACT", &Plx::charact},
                             {"PLACES", &Plx::places},
                             {"PIC_SCREEN", &Plx::pic_screen},
                             {"PROMPT_TEXT", &Plx::prompt_text},
                             {"PROMPT_COL", &Plx::prompt_col},
                             {"IND_LLAVE", &Plx::ind_llave},
                             {"VALIDACION", &Plx::validacion},
                             {"ARCH_LOOK", &Plx::arch_look},
                             {"STRING_LOOK", &Plx::string_look},
                             {"DEFAULT_", &Plx::default_},
                             {"TPREG", &Plx::tpreg},
                             {"VLR_DEF", &Plx::vlr_def},
                             {"REGLA", &Plx::regla},
                             {"INDIMPR", &Plx::indimpr}},
                            {.keys = {plxllave, plxllave1}, .parent = of_policy}};

thread_local Plm plm;
// The key covers all three columns, so a module takes one row for each PROCESO: a library with
// three prototypes has three rows, and the same prototype cannot be entered twice for it.
const Table<Plm> Plm::table{"PLM",
                            []() -> auto& { return plm; },
                            {{"POLITICA", &Plm::politica}, {"MODULO_", &Plm::modulo_}, {"PROCESO", &Plm::proceso}},
                            {.keys = {plmllave}, .parent = of_policy}};

}  // namespace quor
