#include "policies/type_looks.h"

#include "frame/policy_types.h"
#include "platform/suite/tables/policies.h"

namespace quor {
namespace {

using P = OfPolicy;
using F = OfField;

namespace browse {

const std::vector usual_fields = {F::number,   F::name,   F::description,  F::related_field,
                                  F::start,    F::length, F::record_type,  F::relation,
                                  F::function, F::value,  F::related_file, F::rule};

const ShownColumns whole = {{P::code, P::description, P::type, P::user_model, P::program, P::instruction,
                             P::primary_file, P::word_interface, P::not_compiled, P::folder, P::document_kind},
                            {24, 95, 29, 93, 25, 60, 20, 12, 240, 240, 40},
                            usual_fields,
                            true,
                            true};
const ShownColumns brief = {{P::code, P::description, P::type}, {31, 95, 29}, usual_fields, true, true};
const ShownColumns document = {
    {P::code, P::description, P::type, P::primary_file, P::word_interface, P::document_kind, P::folder},
    {31, 95, 29, 20, 12, 40, 40},
    {F::number, F::name, F::description, F::related_field, F::related_file, F::relation, F::function, F::value, F::rule,
     F::start, F::length, F::record_type},
    true,
    true};
const ShownColumns transfer = {
    {P::code, P::description, P::type, P::user_model, P::primary_file, P::program, P::instruction, P::word_interface},
    {31, 95, 29, 108, 20, 35, 1020, 12},
    usual_fields,
    false,
    true};
const ShownColumns multiple = {brief.policies,
                               brief.widths,
                               {F::number, F::name, F::description, F::related_field, F::start, F::length,
                                F::record_type, F::relation, F::related_file, F::rule, F::value, F::function},
                               true,
                               true};
const ShownColumns restriction = {{P::code, P::description, P::type, P::primary_file},
                                  {31, 95, 29, 20},
                                  {F::number, F::description, F::related_field, F::comparison, F::parameter},
                                  true,
                                  true};

}  // namespace browse

namespace selection {

const std::vector usual_fields = {F::full_number, F::name,        F::description, F::related_field, F::start,
                                  F::length,      F::record_type, F::relation,    F::function,      F::value};

const ShownColumns whole = {.policies = {P::code, P::description, P::type, P::user_model, P::program, P::instruction,
                                         P::primary_file, P::word_interface},
                            .fields = usual_fields};
const ShownColumns brief = {.policies = browse::brief.policies, .fields = usual_fields};
const ShownColumns document = {.policies = {P::code, P::description, P::type, P::user_model, P::primary_file,
                                            P::word_interface, P::program, P::instruction},
                               .fields = usual_fields};
const ShownColumns transfer = {.policies = browse::transfer.policies, .fields = usual_fields};
const ShownColumns restriction = {
    .policies = browse::restriction.policies,
    .fields = {F::full_number, F::description, F::related_field, F::comparison, F::parameter}};

}  // namespace selection

using namespace policy_type;

// clang-format off
const TypeLook looks[] = {
  // type            title                   order tab               fields tab                    browse               selection               fields program
  {politica,         "Políticas",            "Por Politica",         "Campos",                     browse::whole,       selection::whole,       false, true},
  {documento,        "Documento",            "Por Documento",        "Campos de Documento",        browse::document,    selection::document,    true,  true},
  {importacion,      "Importacion",          "Por Importacion",      "Campos de Importacion",      browse::transfer,    selection::transfer,    true,  true},
  {exportacion,      "Exportacion",          "Por Exportacion",      "Campos de Exportacion",      browse::transfer,    selection::transfer,    true,  true},
  {tabla_generica,   "Tabla Generica",       "Por Tabla Generica",   "Campos de Tabla Generica",   browse::brief,       selection::brief,       true,  false},
  {multiimportacion, "MultiImportacion",     "Por MultiImportacion", "Campos de MultiImportacion", browse::multiple,    selection::brief,       true,  false},
  {plantilla,        "Plantilla",            "Por Plantilla",        "Campos de Plantilla",        browse::brief,       selection::brief,       true,  false},
  {relacion,         "Relaciones Multiples", "Por Relacion",         "Campos de Relacion",         browse::brief,       selection::brief,       false, false},
  {restriccion,      "Restricciones",        "Por Restriccion",      "Restricciones",              browse::restriction, selection::restriction, true,  false},
};
const TypeLook other_types =
  {"",               "Políticas",            "Por Politica",         "Campos",                     browse::whole,       selection::whole,       true,  true};
// clang-format on

// One for each OfField, in that order.
std::vector<Browse::Column> all_field_columns() {
  return {{"Cns", &Plx::cns, "@n5"},
          {"Consecutivo", &Plx::cns, "@n6"},
          {"Nombre del Campo", &Plx::nom_campo, "@s20"},
          {"Descripción", &Plx::descripcion, "@s60"},
          {"Campo Relacionado", &Plx::campo_rel, "@s30"},
          {"Posición Inicial", &Plx::pos_i, "@n3"},
          {"Longitud", &Plx::longitud, "@n3"},
          {"Tipo de Registro", &Plx::tpreg, "@s20"},
          {"Relación", &Plx::relacion, "@s12"},
          {"Identificador de la Función a Utilizar", &Plx::idffnc, "@s255"},
          {"Valor Alfanumérico", &Plx::val_a, "@s40"},
          {"Archivo Relacionado", &Plx::archivo_rel, "@s30"},
          {"Regla de Validacion", &Plx::regla, "@s255"},
          {"Operador", &Plx::relacion, "@s12"},
          {"Parametro", &Plx::val_a, "@s40"}};
}

template <class Which>
std::vector<Browse::Column> pick(const std::vector<Browse::Column>& all, const std::vector<Which>& wanted,
                                 bool numbers_left) {
  std::vector<Browse::Column> picked(wanted.size());
  std::ranges::transform(wanted, picked.begin(), [&](Which which) { return all[static_cast<std::size_t>(which)]; });
  for (Browse::Column& column : picked) column.number_left = numbers_left;
  return picked;
}

}  // namespace

const TypeLook& look_of(std::string_view type) {
  const auto* const look = std::ranges::find_if(looks, [&](const TypeLook& one) { return same_name(one.type, type); });
  return look != std::end(looks) ? *look : other_types;
}

std::vector<Browse::Column> all_policy_columns() {
  return {{"Política", &Plt::politica, "@s5"},
          {"Descripción", &Plt::descripcion, "@s60"},
          {"Tipo", &Plt::tipo, "@s20"},
          {"Modelo de Usuario", &Plt::usermdl, "@s60"},
          {"Programa Ejecutable", &Plt::ejecutable, "@s5"},
          {"Instrucción", &Plt::instruccion, "@s30"},
          {"Archivo Primario", &Plt::primario, "@s5"},
          {"Interface Word", &Plt::int_word, "@n3"},
          {"Compila", &Plt::t32, "@n1"},
          {"Ubicación", &Plt::pthdoc, "@s60"},
          {"Tipo de Documento", &Plt::tipdcm, "@s10"},
          {"n llaves", &Plt::n_llaves, "@n4"}};
}

std::vector<Browse::Column> policy_columns(const ShownColumns& shown) {
  return pick(all_policy_columns(), shown.policies, shown.policy_numbers_left);
}
std::vector<Browse::Column> field_columns(const ShownColumns& shown) {
  return pick(all_field_columns(), shown.fields, shown.field_numbers_left);
}

}  // namespace quor
