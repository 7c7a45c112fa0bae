// The window in which a policy is chosen.

#include "frame/procedures.h"
#include "policies/policy_list.h"

namespace quor {
namespace {

// The plain variant of the list: no maintenance buttons, and the columns of the look meant for
// selection.
class PolicySelection : public PolicyList {
 public:
  explicit PolicySelection(std::string name) : PolicyList(std::move(name), "Velko") {
    // Choosing a policy drops a search among its fields, so the record type looked for does not
    // limit them further.
    policies().on_select([this] { filter_fields({}); });
  }

 private:
  Window layout() override {
    return {"Políticas",
            {order_tabs(), policy_list(), fields_area(tab("Campos", {})),
             row({select_button(policies()), model_name(""), spacer(), close_button(), help_button("vask:BrwPLT")})}};
  }

  std::vector<std::string> rights_list() const override {
    return {"?PLT:POLITICA", "?Query", "?PLT:DESCRIPCION", "?Select:2", "?Close", "?Help", "?loc:tpreg", "?Button14"};
  }

  const ShownColumns& shown_columns() const override { return look().selection; }

  // Asks for the exact record type and then empties the entry, so a second press without typing
  // shows all fields again.
  void search_record_type() override {
    filter_fields(record_type().empty() ? Condition{} : column_is("TPREG", record_type()));
    forget_record_type();
  }
};

}  // namespace

// The same window under two names; only the name handed to the base class differs.
void Quor::SlcPLT() { PolicySelection("Quor:SlcPLT").call(); }
void Quor::BrwPLT_TAG() { PolicySelection("Quor:BrwPLT_TAG").call(); }

void select_policy_of_type(std::string_view type) {
  // A copy is needed, because closing the window clears the global. If "A" was asked for and this
  // is called with "B", the list shows "B" and the caller finds "A" again.
  const std::string asked(vord::glo.tipoplt);
  vord::glo.tipoplt = type;
  Quor::SlcPLT();
  vord::glo.tipoplt = asked;
}

}  // namespace quor
