// A restriction: a field of the policy's primary file, compared with a parameter.

#include "fields/field_form.h"
#include "frame/globals.h"
#include "frame/primary_file.h"
#include "frame/procedures.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

// The related field decides which codes are offered, so it has to be chosen before the parameter
// is looked up. The parameter stays as it was if the user cancels or the code is too wide for
// val_a.
void pick_parameter() {
  if (call_with(Request::none, [] { Quor::slcReferencia(primary_file_code(plt.primario), plx.campo_rel); }) &&
      picked_fits(qtev.codigo, decltype(plx.val_a)::width))
    plx.val_a = qtev.codigo;
}

// Adds to the common field form the parameter, its lookup and the list of comparisons.
class RestrictionForm : public PolicyFieldForm {
 public:
  RestrictionForm()
      : PolicyFieldForm("jux:FrmPLR",
                        {.insert = "Insertando Campos de documentos", .change = "Cambiando Campos de documentos"}) {}

 private:
  void prime_fields() override {
    number_new_row(1);
    // A restriction is named by its number, so plx.cns 3 gives the name "3". The row must be
    // numbered before this line.
    plx.nom_campo = std::to_string(plx.cns);
  }

  // "<>" is offered here, though the form for query terms doesn't have it.
  Window layout() override {
    return {"Registro de Restricciones",
            {tab("General",
                 {heading(), number_spin(), description_entry(),
                  row({entry("Parametro :", &Plx::val_a, "@s40").status("Valor Alfanumérico"),
                       lookup_button("?Button5", pick_parameter)}),
                  relation_list(">|<|=|>=|<=|<>", "Comparacion :"), with_primary_field_lookup(related_field_entry())}),
             form_buttons("Vask:FrmFCC")}};
  }

  std::vector<std::string> rights_list() const override {
    return {"?PLX:DESCRIPCION", "?Button5", "?PLX:VAL_A", "?CallLookup", "?PLX:CAMPO_REL", "?OK", "?Cancel", "?Help"};
  }
};

}  // namespace

void jux::FrmPLR() { RestrictionForm().call(); }

}  // namespace quor
