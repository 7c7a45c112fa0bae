/*
 * Describes the tables of work variables, applications, modules, procedures and help documents,
 * with a current row per thread for each. No description names a parent or children, so code that
 * goes from one table to another does it by its own lookups, as o_traertf does from Dcm to Dcmv.
 */
#include "platform/suite/tables/inventory.h"

namespace quor {

thread_local Wrk wrk;
// INDMANUAL is bound to a ManualFlag, whose constructor turns a text such as "01" into "1". CNS
// alone is unique: several rows may share a NOMBRE, or a TIPO and SUBTIPO.
const Table<Wrk> Wrk::table{"WRK",
                            []() -> auto& { return wrk; },
                            {{"CNS", &Wrk::cns},
                             {"NOMBRE", &Wrk::nombre},
                             {"DESCRIPCION", &Wrk::descripcion},
                             {"TIPO", &Wrk::tipo},
                             {"SUBTIPO", &Wrk::subtipo},
                             {"ATRIBUTO", &Wrk::atributo},
                             {"INDMANUAL", &Wrk::indmanual},
                             {"APPS", &Wrk::apps},
                             {"PROCEDIMIENTO", &Wrk::procedimiento},
                             {"AYUDA", &Wrk::ayuda},
                             {"DEFAULT_", &Wrk::default_},
                             {"CLIENTE", &Wrk::cliente}},
                            {.keys = {wrkllave, wrkllave1, wrkllave2}}};

thread_local Apl apl;
const Table<Apl> Apl::table{
    "APL",
    []() -> auto& { return apl; },
    {{"APLICACION", &Apl::aplicacion}, {"DESCRIPCION", &Apl::descripcion}, {"RUTA", &Apl::ruta}},
    {.keys = {aplllave}}};

thread_local App app;
// APLICACION holds 20 characters here but 12 in Apl and Apr, so a value carried over to those has
// to fit the shorter width.
const Table<App> App::table{"APP",
                            []() -> auto& { return app; },
                            {{"APLICACION", &App::aplicacion},
                             {"MODULO", &App::modulo},
                             {"VERSION", &App::version},
                             {"PROCEDIMIENTO", &App::procedimiento},
                             {"RUTA", &App::ruta},
                             {"TIPO", &App::tipo},
                             {"APPS", &App::apps}},
                            {.keys = {appllave}}};

thread_local Apr apr;
// The key needs all three columns: one procedure name may occur in several modules, and one module
// name in several applications.
const Table<Apr> Apr::table{"APR",
                            []() -> auto& { return apr; },
                            {{"APLICACION", &Apr::aplicacion},
                             {"MODULO", &Apr::modulo},
                             {"PROCEDIMIENTO", &Apr::procedimiento},
                             {"DESCRIPCION", &Apr::descripcion},
                             {"TIPO", &Apr::tipo},
                             {"DOCUMENTO", &Apr::documento},
                             {"RUTA", &Apr::ruta},
                             {"APPS", &Apr::apps}},
                            {.keys = {aprllave}}};

thread_local Dcm dcm;
// VERSION says which row of Dcmv is current, so a new version is opened as help only once this
// number names it.
const Table<Dcm> Dcm::table{"DCM",
                            []() -> auto& { return dcm; },
                            {{"DOCUMENTO", &Dcm::documento},
                             {"DESCRIPCION", &Dcm::descripcion},
                             {"TIPO", &Dcm::tipo},
                             {"VERSION", &Dcm::version}},
                            {.keys = {dcmllave}}};

thread_local Dcmv dcmv;
// Earlier versions can stay beside the current one, since the unique key includes VERSION. ARCHIVO
// is the column that o_traertf hands to the desktop; it does not read RUTA.
const Table<Dcmv> Dcmv::table{
    "DCMV",
    []() -> auto& { return dcmv; },
    {{"DOCUMENTO", &Dcmv::documento}, {"VERSION", &Dcmv::version}, {"RUTA", &Dcmv::ruta}, {"ARCHIVO", &Dcmv::archivo}},
    {.keys = {dcmvllave}}};

}  // namespace quor
