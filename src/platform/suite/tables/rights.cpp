#include "platform/suite/tables/rights.h"

namespace quor {

thread_local Qyvusr qyvusr;
const Table<Qyvusr> Qyvusr::table{
    "QYVUSR",
    []() -> auto& { return qyvusr; },
    {{"USUARIO", &Qyvusr::usuario}, {"GRUPO", &Qyvusr::grupo}, {"TITULAR", &Qyvusr::titular}},
    {.keys = {qyvusrllave}, .exact_column = "USUARIO"}};

thread_local Qyvprc qyvprc;
const Table<Qyvprc> Qyvprc::table{"QYVPRC",
                                  []() -> auto& { return qyvprc; },
                                  {{"USUARIO", &Qyvprc::usuario},
                                   {"APLICACION", &Qyvprc::aplicacion},
                                   {"PROCEDIMIENTO", &Qyvprc::procedimiento},
                                   {"EJECUTA", &Qyvprc::ejecuta},
                                   {"A_ADI", &Qyvprc::a_adi},
                                   {"A_MOD", &Qyvprc::a_mod},
                                   {"A_BOR", &Qyvprc::a_bor},
                                   {"A_VERONLY", &Qyvprc::a_veronly}},
                                  {.keys = {qyvprcllave}, .exact_column = "USUARIO"}};

thread_local Qyvctl qyvctl;
const Table<Qyvctl> Qyvctl::table{"QYVCTL",
                                  []() -> auto& { return qyvctl; },
                                  {{"APLICACION", &Qyvctl::aplicacion},
                                   {"PROCEDIMIENTO", &Qyvctl::procedimiento},
                                   {"GRUPO", &Qyvctl::grupo},
                                   {"CONTROL", &Qyvctl::control},
                                   {"SCCNOEJEC", &Qyvctl::sccnoejec},
                                   {"SCCVER", &Qyvctl::sccver}},
                                  {.keys = {qyvctlllave}}};

}  // namespace quor
