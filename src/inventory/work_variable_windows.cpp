// The work variables: their browse and their form.

#include "frame/form.h"
#include "frame/procedures.h"
#include "platform/suite/tables/inventory.h"

namespace quor {
namespace {

// Shows the work variables in two orders and leads to the form and the report. Both are handed
// over as functions without arguments, so the highlighted row can't be passed in the call; the
// report takes it from the shared record wrk.
class WorkVariableBrowse : public WindowProcedure {
 public:
  WorkVariableBrowse() : WindowProcedure("vask:BrwWRK") {}

 private:
  Window layout() override {
    return {"Variables de Trabajo",
            {variables_.order_tab("Por Cns", Wrk::wrkllave, {variables_.locator("Cns :", &Wrk::cns, "@s20")}),
             variables_.order_tab("Por Nombre", Wrk::wrkllave1, {variables_.locator("Nombre :", &Wrk::nombre, "@s16")}),
             variables_
                 .list({{"Nombre", &Wrk::nombre, "@s60"},
                        {"Descripción", &Wrk::descripcion, "@s120"},
                        {"Tipo", &Wrk::tipo, "@s20"},
                        {"Subtipo", &Wrk::subtipo, "@s20"},
                        {"Atributo", &Wrk::atributo, "@s100"},
                        {"Cns", &Wrk::cns, "@s20"}})
                 .status("Consultando "),
             row({select_button(variables_), update_buttons(variables_, vask::FrmWRK, ":3"),
                  button("Imprime", "?Button7", Quor::RptWRK).with(Icon::print), spacer(), close_button(),
                  help_button()})}};
  }

  // These are the names of controls, so they have to match the layout: the ":3" given to
  // update_buttons appears in the insert, change and delete names, and "?Button7" is the print
  // button. Renaming a control means changing it here as well.
  std::vector<std::string> rights_list() const override {
    return {"?Select:2", "?Insert:3",   "?Change:3", "?Delete:3", "?Button7",
            "?WRK:CNS",  "?WRK:NOMBRE", "?Close",    "?Help"};
  }

  // It starts on the same key as the first tab, "Por Cns".
  Browse variables_{*this, Wrk::table, Wrk::wrkllave};
};

// Edits one row of WRK, with its own title for inserting and for changing. The mark indmanual
// matters beyond this window: the code that regenerates work variables leaves out the rows marked
// as manual when it looks for earlier ones, so a marked row survives a new run, while an unmarked
// one may be deleted or replaced.
class WorkVariableForm : public Form<Wrk> {
 public:
  WorkVariableForm()
      : Form("vask:FrmWRK", {.insert = "Insertando Variables de Trabajo", .change = "Cambiando Variables de Trabajo"}) {
  }

 private:
  Window layout() override {
    return {"Registro de Variables de Trabajo",
            {tab("General", {entry("Cns :", &Wrk::cns, "@s20").status("Cns"),
                             entry("Nombre :", &Wrk::nombre, "@s60").status("Archivo"),
                             entry("Descripción :", &Wrk::descripcion, "@s120").status("Descripción"),
                             entry("Tipo :", &Wrk::tipo, "@s40").status("Descripción"),
                             entry("Subtipo :", &Wrk::subtipo, "@s20").status("Descripción").tip("Subtipo"),
                             entry("Atributo :", &Wrk::atributo, "@s100"),
                             check("indmanual", &Wrk::indmanual).status("Es Manual")}),
             form_buttons()}};
  }
};

}  // namespace

// Each window object lives only for its call, so nothing such as the chosen tab is kept here
// between openings.
void vask::BrwWRK() { WorkVariableBrowse().call(); }
void vask::FrmWRK() { WorkVariableForm().call(); }

}  // namespace quor
