#include "platform/suite/tables/references.h"

namespace quor {

thread_local Dtr dtr;
const Table<Dtr> Dtr::table{"DTR",
                            []() -> auto& { return dtr; },
                            {{"INDICE", &Dtr::indice}, {"POR_COMPANIA", &Dtr::por_compania}},
                            {.keys = {dtrllave}}};

thread_local Dts dts;
const Table<Dts> Dts::table{"DTS",
                            []() -> auto& { return dts; },
                            {{"CODIGO", &Dts::codigo}, {"DESCRIPCION", &Dts::descripcion}, {"INDICE", &Dts::indice}},
                            {.keys = {dtsllave}}};

thread_local Dtx dtx;
const Table<Dtx> Dtx::table{"DTX",
                            []() -> auto& { return dtx; },
                            {{"CODIGO", &Dtx::codigo},
                             {"DESCRIPCION", &Dtx::descripcion},
                             {"COMPANIA", &Dtx::compania},
                             {"INDICE", &Dtx::indice}},
                            {.keys = {dtxllave}}};

thread_local Ofi ofi;
const Table<Ofi> Ofi::table{"OFI",
                            []() -> auto& { return ofi; },
                            {{"OFICIO", &Ofi::oficio}, {"DESCRIPCION", &Ofi::descripcion}},
                            {.keys = {ofillave}}};

thread_local Tnm tnm;
const Table<Tnm> Tnm::table{"TNM",
                            []() -> auto& { return tnm; },
                            {{"TIPO", &Tnm::tipo}, {"DESCRIPCION", &Tnm::descripcion}},
                            {.keys = {tnmllave}}};

thread_local Cnm cnm;
const Table<Cnm> Cnm::table{"CNM",
                            []() -> auto& { return cnm; },
                            {{"CLASE", &Cnm::clase}, {"DESCRIPCION", &Cnm::descripcion}},
                            {.keys = {cnmllave}}};

thread_local Rel rel;
const Table<Rel> Rel::table{"REL",
                            []() -> auto& { return rel; },
                            {{"REL_LABORAL", &Rel::rel_laboral}, {"DESCRIPCION", &Rel::descripcion}},
                            {.keys = {relllave}}};

thread_local Rsi rsi;
const Table<Rsi> Rsi::table{"RSI",
                            []() -> auto& { return rsi; },
                            {{"REL_SINDICAL", &Rsi::rel_sindical}, {"DESCRIPCION", &Rsi::descripcion}},
                            {.keys = {rsillave}}};

thread_local Tva tva;
const Table<Tva> Tva::table{"TVA",
                            []() -> auto& { return tva; },
                            {{"CLASE_VAC", &Tva::clase_vac}, {"DESCRIPCION", &Tva::descripcion}},
                            {.keys = {tvallave}}};

}  // namespace quor
