#include "platform/suite/tables/system.h"

namespace quor {

thread_local Vsy vsy;
const Table<Vsy> Vsy::table{"VSY", []() -> auto& { return vsy; }, {{"MDLGEN", &Vsy::mdlgen}}, {}};

thread_local Vsv vsv;
const Table<Vsv> Vsv::table{"VSV",
                            []() -> auto& { return vsv; },
                            {{"IDVARIABLE", &Vsv::idvariable},
                             {"DESCRIPCION", &Vsv::descripcion},
                             {"TIPO", &Vsv::tipo},
                             {"VALOR", &Vsv::valor}},
                            {.keys = {vsvllave}}};

}  // namespace quor
