// The main entry to policies, their fields and their programs.

#include "frame/globals.h"
#include "frame/policy_types.h"
#include "frame/procedures.h"
#include "policies/model_name.h"
#include "policies/policy_list.h"

namespace quor {
namespace {

bool is_document() { return same_name(plt.tipo, policy_type::documento); }

Browse::Names order_for_heading(const std::string& column) {
  if (column == "USERMDL") return {};
  return column == "TIPO" ? Browse::Names{"TIPO", "DESCRIPCION"} : Browse::Names{column};
}

void edit_instruction() { call_with(Request::change, vask::FrmPLTf); }

void edit_modules() {
  glo.politica = plt.politica;
  glo.nombplt = plt.descripcion;
  Vask::BrwPLM();
}

class PolicyBrowse : public PolicyList {
 public:
  PolicyBrowse() : PolicyList("vask:BrwPLT", "Velko55") {
    policies().sort_on(Browse::Click::heading, order_for_heading);
  }

 private:
  Window layout() override {
    return {"Políticas",
            {order_tabs(), row({policy_list().tip("Consultando Políticas de Cálculo"), policy_buttons()}).stretch(3),
             fields_area(fields_tab()), row({model_name("Modelo de Generacion ==>"), spacer(), close_button()})}};
  }

  // Beside the list, where they stay put while the fields come and go.
  Control policy_buttons() {
    const Predicate has_program = [this] { return look().has_program; };
    const Predicate on_a_policy = [this] { return !policies().empty(); };
    return button_column(
        {select_button(policies()), update_buttons(policies(), vask::FrmPLT, ":3"),
         button("Programa &Fuente", "?Button11", edit_instruction).shown_when(has_program).enabled_when(on_a_policy),
         button("Incluir &Modulos", "?Button10", edit_modules).shown_when(has_program).enabled_when(on_a_policy)});
  }

  Control fields_tab() {
    return tab("Campos",
               {row({display("", &Plx::regla, "@s255"), spacer(), update_buttons(fields(), VASK::WINUPDATE)})})
        .on_accept([this] {
          forget_record_type();
          filter_fields({});
        });
  }

  std::vector<std::string> rights_list() const override {
    return {"?PLT:POLITICA", "?Query",    "?PLT:DESCRIPCION", "?Select:2", "?Button11",
            "?Insert:3",     "?Change:3", "?Delete:3",        "?Button10", "?Close",
            "?loc:tpreg",    "?Button14", "?Insert",          "?Change",   "?Delete"};
  }

  const ShownColumns& shown_columns() const override { return look().browse; }
  bool shows_fields() const override { return look().has_fields && (!is_document() || plt.int_word != 0); }
  void search_record_type() override {
    filter_fields(record_type().empty() ? Condition{} : column_begins_with("TPREG", record_type()));
  }

  void closed() override { write_model_name(); }
};

}  // namespace

void vask::BrwPLT() { PolicyBrowse().call(); }

}  // namespace quor
