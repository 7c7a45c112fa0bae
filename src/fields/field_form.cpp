/*
 * Builds the entries that the forms of a policy's fields share, and numbers their new rows. Each
 * builder ties one control to a column of the PLX or PLT buffer, so a derived form only chooses
 * which controls to place and in what order. The policy has to be in PLT first, because numbering
 * and the primary file's lookup both start from it. The free functions at the end answer questions
 * about the row's relation and its related file from the same buffers.
 */
#include "fields/field_form.h"

#include "frame/primary_file.h"
#include "frame/procedures.h"
#include "platform/suite/tables/dictionary.h"

namespace quor {
namespace {

// The options come by value and only the box is replaced, so a derived form's own texts survive
// while its choice of box does not.
FormOptions with_two_blanks(FormOptions options) {
  options.box = sql_box::two_blanks;
  return options;
}

std::int64_t highest_number() {
  // The last row is taken as the highest, which holds only while plxllave orders a policy's rows
  // by cns. A policy without rows gives 0.
  const std::vector<Plx> fields = Plx::table.rows(Plx::plxllave, {plt.politica});
  return fields.empty() ? 0 : fields.back().cns;
}

}  // namespace

PolicyFieldForm::PolicyFieldForm(const std::string& name, FormOptions options)
    : Form(name, with_two_blanks(std::move(options))) {}

void PolicyFieldForm::number_new_row(int step) {
  const std::int64_t highest = read_or_stop(highest_number, sql_box::two_blanks);
  plx.politica = plt.politica;
  // With a step of 10, a highest of 40 gives 50. A highest of 0 gives 1 whatever the step.
  store(plx.cns, highest == 0 ? 1 : highest + step);
}

Control PolicyFieldForm::with_primary_field_lookup(Control entry) {
  // The key is put together at each fetch, so it follows what the user has typed in campo_rel by
  // then.
  const auto fetch = [] { return Vrh::table.fetch(Vrh::vrhllave2, {primary_file_code(plt.primario), plx.campo_rel}); };
  return with_lookup(std::move(entry), {"?CallLookup", &Vrh::nombre_c, fetch, Quor::SlcVRH});
}

Control PolicyFieldForm::heading(Variable code, Picture picture) {
  return row({display("", std::move(code), picture), display("", &Plt::descripcion, "@s30")});
}

// The spin keeps the number between 0 and 999,999; number_entry() has no such limits, just its
// picture.
Control PolicyFieldForm::number_spin() { return spin("Consecutivo :", &Plx::cns, 0, 999'999).status("Consecutivo"); }

Control PolicyFieldForm::number_entry(Picture picture) {
  return entry("Consecutivo :", &Plx::cns, picture).status("Consecutivo");
}

Control PolicyFieldForm::name_entry(std::string prompt) {
  return entry(std::move(prompt), &Plx::nom_campo, "@s20").status("Nombre del Campo");
}

Control PolicyFieldForm::description_entry() {
  return entry("Descripción :", &Plx::descripcion, "@s60").status("Descripción");
}

Control PolicyFieldForm::position_entry() {
  return entry("Posición Inicial :", &Plx::pos_i, "@n5").status("Posición Inicial");
}

Control PolicyFieldForm::length_entry() { return entry("Longitud :", &Plx::longitud, "@n5").status("Longitud"); }

Control PolicyFieldForm::relation_list(std::string_view kinds, std::string prompt) {
  // The kinds come as one text, separated by bars.
  return drop_list(std::move(prompt), &Plx::relacion, choices(kinds)).status("Campo Relacionado");
}

Control PolicyFieldForm::related_file_entry() {
  return entry("", &Plx::archivo_rel, "@s30").status("Archivo Relacionado");
}

Control PolicyFieldForm::related_field_entry() {
  return entry("Campo Relacionado :", &Plx::campo_rel, "@s30").status("Campo del Archivo Relacionado");
}

Control PolicyFieldForm::function_entry() {
  return entry("Función :", &Plx::idffnc, "@s255")
      .status("Identificador de la Función a Utilizar")
      .tip("Nombre de la función que debe llamarse");
}

Control PolicyFieldForm::constant_entry() {
  return entry("Constante :", &Plx::constante_, "@s50").status("Constante para Imprimir en este campo");
}

Control PolicyFieldForm::default_entry() {
  return entry("Valor Default :", &Plx::vlr_def, "@s255").status("Lista o Campos");
}

Control PolicyFieldForm::rule_entry() {
  return entry("Regla de Validacion :", &Plx::regla, "@s255").status("Regla de Validacion");
}

bool relation_is(std::string_view kind) { return same_name(plx.relacion, kind); }

bool traer_campo_rel() {
  // The fetch takes its key from VRF after this assignment, so it searches for the code as that
  // buffer holds it. VRF keeps the code even when the field isn't found.
  vrf.archivo = plx.archivo_rel;
  return Vrh::table.fetch(Vrh::vrhllave2, {vrf.archivo, plx.campo_rel});
}

// Only the presence of a row counts; the row itself is dropped.
bool is_dictionary_file(std::string_view code) { return Vrf::table.find(Vrf::vrfllave, {clip(code)}).has_value(); }

}  // namespace quor
