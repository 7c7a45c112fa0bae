/*
 * Prints the work variables, grouped by type and subtype, either all of them or just the one
 * highlighted in the caller. RptWRK saves the shared record wrk, runs the report and puts the
 * record back. While it runs, wrk holds the row being printed, and print_row reads it to decide
 * whether a new group heading is due.
 */
#include "frame/lifecycle.h"
#include "frame/procedures.h"
#include "frame/report_procedure.h"
#include "platform/suite/tables/inventory.h"

namespace quor {
namespace {

ReportLook look() {
  return {.title = "Varibles del Sistema",
          .header_items = {{3031, 552, &Wrk::tipo, "@s20"},
                           {4573, 552, &Wrk::subtipo, "@s20"},
                           {479, 708, "Tipo"},
                           {1990, 708, "Subtipo"},
                           {646, 896, "Nombre"},
                           {2385, 896, "Descripcion"},
                           {4677, 896, "Atributo"}},
          .body = {354, 1385, 7813, 8719},
          .detail_band = "AT(,10,7802,135)"};
}

class WorkVariableReport : public ReportProcedure {
 public:
  WorkVariableReport() : ReportProcedure("Quor:RptWRK", Wrk::table, Wrk::wrkllave2, look()) {}

 private:
  Window layout() override {
    return {"Report Progress...",
            {check(" Imprime Todos ?", {"LOC:TODOS", todos_}).status("Imprime Todos ?"), progress_controls(),
             row({spacer(), button("Continuar", "?Pause", [this] { toggle_pause(); }).as(Role::accept),
                  cancel_button("Cancelar", "?Progress:Cancel"), spacer()})}};
  }

  void toggle_pause() {
    set_running(!running());
    // The caption names what the next press will do, so it is chosen after the state has changed.
    control("?Pause").text = module_translator().translate(running() ? "Parar" : "Reiniciar");
  }

  // An empty condition means every row; otherwise only the row whose key was highlighted.
  Condition range() const override { return todos_ ? Condition{} : Condition{"CNS = ?", {highlighted_}}; }

  std::vector<std::string> print_row() override {
    // The order ignores letter case, so a group has to as well.
    const std::pair group(upper(clip(wrk.tipo)), upper(clip(wrk.subtipo)));
    // group_ starts empty and so differs from any pair, which gives the first row its heading too.
    // The exchange stores the new group in the same step.
    if (std::exchange(group_, group) != group) print(group_header_);
    print(detail_);
    return {wrk.nombre.str(), wrk.atributo.str(), wrk.descripcion.str()};
  }

  const Band group_header_{.height = 198,
                           .stays_with_next = true,
                           .items = {{490, 21, &Wrk::tipo, "@s20"}, {1906, 21, &Wrk::subtipo, "@s20"}}};
  const Band detail_{.gap = 10,
                     .height = 135,
                     .items = {{52, -10, &Wrk::nombre, "@s60"},
                               {2323, -10, &Wrk::descripcion, "@s120"},
                               {4594, -10, &Wrk::atributo, "@s100"}}};

  // Taken while the report is being built, before printing moves wrk on to other rows.
  const Text<20> highlighted_ = wrk.cns;
  bool todos_ = true;
  std::optional<std::pair<std::string, std::string>> group_;
};

}  // namespace

void Quor::RptWRK() {
  // Without this copy the caller would find the last printed row in wrk instead of its own.
  const Wrk highlighted = wrk;
  WorkVariableReport().call();
  wrk = highlighted;
}

}  // namespace quor
