// A field of a policy that imports several record types, or the main row of one of its infotypes.

#include "fields/field_form.h"
#include "fields/infotypes/infotype_window.h"
#include "fields/infotypes/row_writer.h"
#include "frame/procedures.h"
#include "platform/ui/dialogs.h"

namespace quor::infotypes {
namespace {

void clear_other_relations() {
  if (!relation_is("Archivo")) plx.archivo_rel = plx.campo_rel = "";
  if (!relation_is("Constante")) plx.constante_.clear();
  if (!relation_is("Funcion")) plx.idffnc.clear();
}

void pick_file_and_field() {
  traer_campo_rel();
  Quor::SlcVRFVRH();
  if (globalresponse == Response::completed) plx.campo_rel = vrh.nombre_c;
}

class MultiImportForm : public PolicyFieldForm {
 public:
  MultiImportForm() : PolicyFieldForm("jux:FrmMExi") { mapping = {}; }

 private:
  void prime_fields() override {
    number_new_row(5);
    plx.relacion = "No";
  }

  Window layout() override {
    return {"Registro de Campos de MultiImportacion",
            {tab("General", {heading(), number_entry("@n6"),
                             row({entry("Tipo de Registro :", &Plx::tpreg, "@s20").status("Tipo de Registro"),
                                  button("...", "?Button5", Quor::WinRegInfo)}),
                             name_entry(), description_entry(), row({position_entry(), length_entry()}),
                             row({relation_list("No|Archivo|Constante|Funcion").on_accept(clear_other_relations),
                                  with_lookup(related_file_entry(), {"?CallArchivo_Rel", &Vrf::archivo,
                                                                     [] { return is_dictionary_file(plx.archivo_rel); },
                                                                     pick_file_and_field})}),
                             related_field_entry(), check("Imprimir ?", &Plx::indimpr).status("Imprimir "),
                             function_entry(), constant_entry(), default_entry(), rule_entry()}),
             form_buttons()}};
  }

  std::vector<std::string> rights_list() const override {
    return {"?PLX:TPREG",     "?Button5",      "?PLX:NOM_CAMPO",   "?PLX:DESCRIPCION",
            "?PLX:POS_I",     "?PLX:LONGITUD", "?PLX:ARCHIVO_REL", "?CallArchivo_Rel",
            "?PLX:CAMPO_REL", "?PLX:IDFFNC",   "?PLX:CONSTANTE_",  "?PLX:VLR_DEF",
            "?PLX:REGLA",     "?OK",           "?Cancel",          "?Help"};
  }

  void opened() override {
    mapping.main = plx;
    show({"?Button5"}, request() == Request::insert || has_marker(plx));
  }

  void adjust() override {
    show({&Plx::archivo_rel, "?CallArchivo_Rel"}, relation_is("Archivo"));
    show({&Plx::campo_rel}, relation_is("Archivo") && !has_marker(plx));
    show({&Plx::constante_}, relation_is("Constante"));
    show({&Plx::idffnc}, relation_is("Funcion"));
  }

  // In the row's own transaction: a main row without its keys and fields would import nonsense.
  void write() override {
    PolicyFieldForm::write();
    last_written_ = grabar_infotipo(plx, mapping, displaced_);
  }

  void complete() override {
    const std::string refusal = request() == Request::view ? "" : refusal_of_names(plx, mapping);
    if (!refusal.empty()) return message(refusal, "Revise", Sign::exclamation);
    if (!may_displace_others()) return;
    PolicyFieldForm::complete();
    if (closing()) plx = last_written_;
  }

  // Another group or an ordinary row that has the record type would give way to this group.
  bool may_displace_others() {
    displaced_ = displaced_rows(plx, mapping);
    return displaced_.empty() ||
           ask({.text = concat("El tipo de registro ya existe|", clip(plx.tpreg), "|¿Lo reemplaza?"),
                .caption = "Tipo de Registro",
                .sign = Sign::question,
                .buttons = {Answer::yes, Answer::no},
                .preferred = Answer::no}) == Answer::yes;
  }

  std::vector<Plx> displaced_;
  Plx last_written_;
};

}  // namespace
}  // namespace quor::infotypes

void quor::jux::FrmMExi() { infotypes::MultiImportForm().call(); }
