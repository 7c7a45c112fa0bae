/*
 * Describes the dictionary's tables of files, keys, fields and functions, with a current row per
 * thread for each. Vrf is the parent of Vrk and Vrh through ARCHIVO, and the link is stated at
 * both ends, so a change to it has to be made in both. Frf has no link to the others.
 */
#include "platform/suite/tables/dictionary.h"

namespace quor {

thread_local Vrf vrf;
const Table<Vrf> Vrf::table{"VRF",
                            []() -> auto& { return vrf; },
                            {{"ARCHIVO", &Vrf::archivo},
                             {"DESCRIPCION", &Vrf::descripcion},
                             {"PROPIEDAD", &Vrf::propiedad},
                             {"INDINFOTIPO", &Vrf::indinfotipo},
                             {"POSINI", &Vrf::posini},
                             {"LONGITUD", &Vrf::longitud}},
                            {.keys = {vrfllave}, .children = {{&Vrh::table, "ARCHIVO"}, {&Vrk::table, "ARCHIVO"}}}};

// Shared by Vrk and Vrh. Being constexpr, it is ready before any table is constructed at startup.
constexpr Parent of_file{&Vrf::table, "ARCHIVO", "el archivo"};

thread_local Vrk vrk;
const Table<Vrk> Vrk::table{
    "VRK",
    []() -> auto& { return vrk; },
    {{"ARCHIVO", &Vrk::archivo}, {"CNS", &Vrk::cns}, {"LLAVE_K", &Vrk::llave_k}, {"DESCRIPCION", &Vrk::descripcion}},
    {.keys = {vrkllave}, .parent = of_file}};

thread_local Vrh vrh;
// The first key gives a file's fields in declaration order, the second finds a name across files,
// the third a name within one file. Only the first is unique, so the keys allow a name twice in
// one file.
const Table<Vrh> Vrh::table{"VRH",
                            []() -> auto& { return vrh; },
                            {{"ARCHIVO", &Vrh::archivo},
                             {"CNS", &Vrh::cns},
                             {"NOMBRE_C", &Vrh::nombre_c},
                             {"DESCRIPCION", &Vrh::descripcion},
                             {"TIPO", &Vrh::tipo},
                             {"PICTURE", &Vrh::picture},
                             {"POSINI", &Vrh::posini},
                             {"LONGITUD", &Vrh::longitud}},
                            {.keys = {vrhllave, vrhllave1, vrhllave2}, .parent = of_file}};

thread_local Frf frf;
const Table<Frf> Frf::table{"FRF",
                            []() -> auto& { return frf; },
                            {{"NOMBRE_F", &Frf::nombre_f},
                             {"DESCRIPCION", &Frf::descripcion},
                             {"NOMBRE_EXT", &Frf::nombre_ext},
                             {"EXPLICACION", &Frf::explicacion},
                             {"PROTOTIPO", &Frf::prototipo}},
                            {.keys = {frfllave, frfllave1}}};

}  // namespace quor
