/*
 * Describes the tables of keywords, document sources and source tags, and defines the thread's
 * current row of each. A description pairs column names with members of the row struct, and its
 * lambda gives access to the row. Dkft and Dktg name each other as child and parent, joined by
 * FUENTE.
 */
#include "platform/suite/tables/catalogue.h"

namespace quor {

thread_local Dkct dkct;
// The row is reached through a lambda because a thread_local has a different address in each
// thread, which one stored pointer could not follow.
const Table<Dkct> Dkct::table{"DKCT",
                              []() -> auto& { return dkct; },
                              {{"CNSDKCT", &Dkct::cnsdkct},
                               {"PALABRA", &Dkct::palabra},
                               {"TIPO", &Dkct::tipo},
                               {"EXPLICACION", &Dkct::explicacion}},
                              {.keys = {dkctllave1}, .numbered_column = "CNSDKCT"}};

thread_local Dkft dkft;
// Tags are tied to a source by FUENTE, its unique key, and not by the numbered CNSDKFT.
const Table<Dkft> Dkft::table{
    "DKFT",
    []() -> auto& { return dkft; },
    {{"CNSDKFT", &Dkft::cnsdkft},
     {"FUENTE", &Dkft::fuente},
     {"EXPLICACION", &Dkft::explicacion},
     {"CATALOGAFUENTE", &Dkft::catalogafuente},
     {"METODO_CATALOGACION", &Dkft::metodo_catalogacion},
     {"METODO_BUSQUEDA", &Dkft::metodo_busqueda}},
    {.keys = {dkftllave}, .children = {{&Dktg::table, "FUENTE"}}, .numbered_column = "CNSDKFT"}};

thread_local Dktg dktg;
const Table<Dktg> Dktg::table{"DKTG",
                              []() -> auto& { return dktg; },
                              {{"FUENTE", &Dktg::fuente},
                               {"TAG", &Dktg::tag},
                               {"DESCRIPCION", &Dktg::descripcion},
                               {"METODO_CATALOGACION", &Dktg::metodo_catalogacion},
                               {"METODO_BUSQUEDA", &Dktg::metodo_busqueda},
                               {"FRECUENCIA", &Dktg::frecuencia},
                               {"PRIORIDAD", &Dktg::prioridad},
                               {"IND_SUBTAG", &Dktg::ind_subtag},
                               {"PLANTILLA", &Dktg::plantilla},
                               {"SUBTAG", &Dktg::subtag},
                               {"AUXILIAR", &Dktg::auxiliar}},
                              {.keys = {dktgllave}, .parent = Parent{&Dkft::table, "FUENTE", "la fuente"}}};

}  // namespace quor
