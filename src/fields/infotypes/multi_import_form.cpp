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
                             row({relation_list("No|Archivo|Constante|Funcion").on_change(clear_other_relations),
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
    last_written_ = grabar_infotipo(plx, mapping, displaced_, carried_);
  }

  void complete() override {
    const std::string refusal = request() == Request::view ? "" : refusal_of_names(plx, mapping);
    if (!refusal.empty()) return message(refusal, "Revise", Sign::exclamation);
    if (!may_replace_the_others_group() || !may_rewrite_what_was_not_read() || !may_displace_others()) return;
    carry_what_the_windows_dont_show();
    PolicyFieldForm::complete();
    if (closing()) {
      plx = last_written_;
    } else if (is_main_row(plx)) {
      others_group_ = take_stored_group(mapping, Plx::table.record(stored_row()));
    }
  }

  // Another user rewrote the group since it was read: the user's replaces it whole, once he agrees.
  bool may_replace_the_others_group() {
    if (!others_group_) return true;
    if (!confirms_overruling({concat("Tipo de Registro: ", clip(plx.tpreg))})) return false;
    others_group_ = false;
    return true;
  }

  // A group that the windows could not read whole is rewritten as they show it only once the user agrees.
  bool may_rewrite_what_was_not_read() const {
    if (reads_back_whole(mapping) || rewritten(plx, mapping) == mapping.as_read) return true;
    return confirm(concat("El infotipo guardado no se pudo leer completo:|", clip(mapping.main.tpreg),
                          "|Si acepta, sus campos quedan como los muestra la ventana"),
                   "Revise");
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

  // The rows of the group's former record type that its windows don't show go along, if the user wants them to.
  void carry_what_the_windows_dont_show() {
    carried_ = rows_left_behind(plx, mapping);
    if (carried_.empty()) return;
    std::vector<std::string> names;
    for (const Plx& row : carried_) names.emplace_back(clip(row.nom_campo));
    const bool carries = ask({.text = concat("Quedan con el tipo de registro|", clip(mapping.main.tpreg), "|",
                                             join(names, ", "), "|¿Pasan a ", clip(plx.tpreg), "?"),
                              .caption = "Tipo de Registro",
                              .sign = Sign::question,
                              .buttons = {Answer::yes, Answer::no},
                              .preferred = Answer::yes}) == Answer::yes;
    if (!carries) carried_.clear();
  }

  std::vector<Plx> displaced_;
  std::vector<Plx> carried_;
  bool others_group_ = false;  // the stored group is another user's, which the next "Aceptar" replaces
  Plx last_written_;
};

}  // namespace
}  // namespace quor::infotypes

void quor::jux::FrmMExi() { infotypes::MultiImportForm().call(); }
