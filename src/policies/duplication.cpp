// The copy of a policy, with its fields and modules, under a new code.

#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "platform/suite/tables/policies.h"

namespace quor {
namespace {

// The database does the copying, so that columns unknown to the module go along. Gives the number of rows.
std::size_t copy_rows(const Schema& table, std::string_view from, std::string_view to) {
  std::vector<std::string> others = run_sql(concat("SELECT * FROM ", table.name(), " LIMIT 0")).names;
  std::erase_if(others, [](const std::string& column) { return same_name(column, "POLITICA"); });
  const std::string columns = join(others, ", ");
  return run_sql(concat("INSERT INTO ", table.name(), " (POLITICA, ", columns, ") SELECT ?, ", columns, " FROM ",
                        table.name(), " WHERE POLITICA = ?"),
                 {to, from})
      .changed;
}

// All rows or none. False when there is no such policy.
bool copy_policy(std::string_view from, std::string_view to) {
  const ProgressScope progress;
  Transaction transaction;
  if (copy_rows(Plt::table, from, to) == 0) return false;
  show_progress(1, Plt::table.count());
  copy_rows(Plx::table, from, to);
  copy_rows(Plm::table, from, to);
  transaction.commit();
  return true;
}

void select_among_all_types() { select_policy_of_type({}); }

class Duplication : public WindowProcedure {
 public:
  Duplication() : WindowProcedure("VAsk:WdwDupFCT") {}

 private:
  bool prepare() override {
    glo.pltini = plt.politica;
    glo.pltfnl.clear();
    return true;
  }

  Window layout() override {
    return {"Duplicación General",
            {tab("Parámetros", {row({group("Original", {original()}), group("Nuevo", {duplicate()})}), progress_bar()}),
             row({spacer(), button("Aceptar", "?OkButton", [this] { complete(); }).as(Role::accept).with(Icon::accept),
                  cancel_button("Cancelar", "?CancelButton")})}};
  }

  Control original() {
    return with_lookup(entry("Politica :", {"Glo:PltIni", glo.pltini}, "@s8")
                           .status("Documento de Usuario Inicial")
                           .tip("Política de Usuario Inicial"),
                       {.button = "?CallFctIni",
                        .code = &Plt::politica,
                        .fetch = [] { return Plt::table.fetch(Plt::pltllave, {glo.pltini}); },
                        .picker = select_among_all_types});
  }

  Control duplicate() {
    return entry("", {"Glo:PltFnl", glo.pltfnl}, "@s8")
        .status("Política de Usuario Final")
        .tip("Documento de Usuario Final")
        .on_accept([this] { check_new_code(); });
  }

  void opened() override { return_to("?Glo:PltFnl"); }

  void refuse_new_code(std::string why) {
    message(std::move(why), "Revise", Sign::exclamation);
    return_to("?Glo:PltFnl");
  }

  // The lists and the policy form show five characters of a code, and would show another policy's code for a longer
  // one, or for one that begins with blanks.
  bool check_new_code() {
    constexpr std::size_t shown = 5;
    if (length(glo.pltfnl) > shown || glo.pltfnl.str().starts_with(' ')) {
      refuse_new_code("La Politica Nueva lleva un código de hasta 5 caracteres, sin blancos al comienzo");
      return false;
    }
    if (std::ranges::any_of(glo.pltfnl.str(), [](unsigned char letter) { return letter < ' ' || letter == 0x7F; })) {
      refuse_new_code("La Politica Nueva no puede llevar tabuladores ni otros caracteres de control en su código");
      return false;
    }
    const bool taken = Plt::table.find(Plt::pltllave, {glo.pltfnl}).has_value();
    if (taken) refuse_new_code("La Politica Nueva, No puede Existir");
    return !taken;
  }

  void complete() {
    if (blank(glo.pltfnl)) return refuse_new_code("Falta el código de la Politica Nueva");
    if (!check_new_code()) return;
    if (copy_policy(glo.pltini, glo.pltfnl)) return close(Response::completed);
    message("Documento Original Inexistente", "Revise", Sign::hand);
    close();
  }

  // The other utilities go on working on the policy that the browse had.
  void closed() override { plt = current_; }

  Plt current_ = plt;
};

}  // namespace

void VAsk::WdwDupFCT() { Duplication().call(); }

}  // namespace quor
