#pragma once

#include "frame/window_procedure.h"
#include "platform/suite/tables/policies.h"
#include "platform/ui/query.h"
#include "policies/type_looks.h"

namespace quor {

// What the policy browse and the policy selection share: the policies in three orders, the fields of the highlighted
// one, and titles and columns that follow its type. GLO:TIPOPLT limits the list to one type, and is blank afterwards.
class PolicyList : public WindowProcedure {
 public:
  ~PolicyList() override { vord::glo.tipoplt.clear(); }

 protected:
  PolicyList(std::string name, std::string default_model);

  virtual const ShownColumns& shown_columns() const = 0;
  virtual bool shows_fields() const { return look().has_fields; }
  // "Buscar" was pressed.
  virtual void search_record_type() = 0;
  void adjust() override;

  Browse& policies() { return policies_; }
  Browse& fields() { return fields_; }
  const TypeLook& look() const;

  Control order_tabs(Control beside_query = stack({}));
  Control policy_list();
  Control fields_area(Control fields_tab);
  static Control model_name(std::string prompt);

  // What is typed on the tab "Busqueda".
  std::string_view record_type() const { return clip(tpreg_); }
  void forget_record_type() { tpreg_.clear(); }
  // Holds until another policy is highlighted.
  void filter_fields(Condition condition);

 private:
  bool prepare() final;

  std::string default_model_;
  Browse policies_{*this, Plt::table, Plt::pltllave};
  Browse fields_{*this, Plx::table, Plx::plxllave};
  Query query_;
  Text<225> tpreg_;
  Text<8> searched_policy_;
};

}  // namespace quor
