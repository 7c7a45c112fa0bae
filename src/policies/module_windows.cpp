// The modules of the policy in glo.politica: their browse and their form.

#include "frame/form.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"

namespace quor {
namespace {

// The heading and the limit of the list both go through this one variable, so the window cannot
// name one policy and list the modules of another.
Variable policy_code() { return {"GLO:POLITICA", glo.politica}; }

Control policy_heading() {
  return row({display("", policy_code(), "@s5"), display("", {"GLO:NOMBPLT", glo.nombplt}, "@s30")});
}

// Depends on glo.politica and glo.nombplt being set before the call, as edit_modules does in the
// policy browse; the window itself never asks for a policy.
class ModuleBrowse : public WindowProcedure {
 public:
  ModuleBrowse() : WindowProcedure("Vask:BrwPLM") { modules_.limit_to(&Plm::politica, policy_code()); }

 private:
  Window layout() override {
    return {"Modulos",
            {tab("Por Modulo", {policy_heading(),
                                modules_.list({{"Modulo", &Plm::modulo_, "@s12"}, {"Proceso", &Plm::proceso, "@s12"}})
                                    .status("Browsing Records")}),
             row({update_buttons(modules_, vask::FrmPLM, ":3"), spacer(), close_button(), help_button()})}};
  }

  Browse modules_{*this, Plm::table, Plm::plmllave};
};

// Shows the policy as a heading without an entry for it, so the user cannot move a module to
// another policy here.
class ModuleForm : public Form<Plm> {
 public:
  ModuleForm()
      : Form("vask:FrmPLM", {.insert = "Insertando Modulos de Procesos",
                             .change = "Cambiando Modulos de Procesos",
                             .history_key = "ctrl+`"}) {}

 private:
  // Ties a new module to the policy of the browse. Without it the record would fall outside the
  // limit of the list that it was added from.
  void prime_fields() override { plm.politica = glo.politica; }

  Window layout() override {
    return {"Registro de Modulos",
            {tab("General", {policy_heading(), entry("Modulo :", &Plm::modulo_, "@s12").status("Pólitica"),
                             entry("Proceso", &Plm::proceso, "@s12").status("Proceso")}),
             form_buttons()}};
  }
};

}  // namespace

void Vask::BrwPLM() { ModuleBrowse().call(); }
void vask::FrmPLM() { ModuleForm().call(); }

}  // namespace quor
