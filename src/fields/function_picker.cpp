// The tree in which a document field's function is chosen.

#include "fields/list_search.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "platform/suite/tables/inventory.h"
#include "platform/suite/tables/policies.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue_list.h"

namespace quor {
namespace {

// The values are the depths of the tree. look_of() counts from root, so they must stay
// consecutive.
enum Level : std::uint8_t { root = 1, relation = 2, function = 3 };

struct Node {
  std::string texto;
  Level level;
};

RowLook look_of(const Node& node) {
  constexpr Colour black = 0x000000;
  constexpr Colour blue = 0x0000FF;
  constexpr Colour maroon = 0x800000;
  constexpr Colour aqua = 0x00FFFF;
  // One colour per level, in the order of the enum: relation is 2 - 1 = 1, the second entry. A new
  // level needs its own colour here.
  constexpr Colour by_level[] = {black, blue, maroon};
  return {
      .level = node.level, .text = by_level[node.level - root], .selected_text = black, .selected_background = aqua};
}

// Those of the field's related file, when it has one. The group's name is cut just as the generator cuts it.
// Each function is whole, as stored: one cut to its field would lose its closing parenthesis.
std::vector<Values> document_functions() {
  // Without a related file, the functions of every group under "Documento" are offered.
  if (blank(plx.archivo_rel)) return Wrk::table.whole_rows(Wrk::wrkllave2, {"Documento"}).rows;
  const decltype(Wrk::subtipo) group = concat("Relaciones Para ", clip(plx.archivo_rel));
  // The group is searched for in capitals, after the cut to the column's width.
  return Wrk::table.whole_rows(Wrk::wrkllave2, {"Documento", upper(group)}).rows;
}

class FunctionPicker : public WindowProcedure {
 public:
  FunctionPicker() : WindowProcedure("Quor:WinSlcFun", {"{error}  {code} {statement}", true}) {
    tree_.set_look(look_of);
    // Moving through the tree proposes the row's text to the search; activating a row does the
    // same as the "Seleccion" button.
    tree_.on_select([this] { search_.propose(tree_.highlighted()->texto); });
    tree_.on_activate([this] { seleccionar_funcion(); });
  }

 private:
  Window layout() override {
    return {"Funciones de Documentos",
            {tab("Funciones",
                 {row({label("Buscar :"), search_.exact_check(), search_.find_entry(""), close_button("?Button1"),
                       button("Seleccion", "?Button2", [this] { seleccionar_funcion(); }).with(Icon::select)}),
                  tree_.list("?QFMT", {{"", &Node::texto, "@s200"}}), progress_bar()})}};
  }

  void opened() override {
    // The tree is filled here and not in layout(), as the progress bar belongs to the window.
    attempt([this] { llenar_arbol(); });
  }

  void llenar_arbol() {
    const std::int64_t total = Wrk::table.count();
    const std::vector<Values> functions = document_functions();
    const auto cell = [&](std::size_t at, std::string_view column) {
      return std::string(clip(functions[at][Wrk::table.column_index(column)].text()));
    };
    for (std::size_t at = 0; at < functions.size(); ++at) {
      const std::string group = cell(at, "SUBTIPO");
      // A heading is added whenever the group differs from the row before, so rows of one group
      // must arrive together. Groups X, X, Y give X, two functions, Y, one function. The test for
      // the first row comes first because it has no predecessor.
      if (at == 0 || group != cell(at - 1, "SUBTIPO")) qfmt_.push_back({group, relation});
      qfmt_.push_back({cell(at, "ATRIBUTO"), function});
      show_progress(static_cast<std::int64_t>(at) + 1, total);
    }
  }

  void seleccionar_funcion() {
    const Node& node = *tree_.highlighted();
    // Headings are ignored before the width is looked at. In either case the window stays open and
    // nothing is stored.
    if (node.level != function || !picked_fits(node.texto, decltype(plx.idffnc)::width)) return;
    // The function goes both to the field's row and to the global that callers can read.
    plx.idffnc = node.texto;
    glo.funcionsel = node.texto;
    close(Response::completed);
  }

  ProgressScope progress_;
  // The root row is there before any function is read, so the tree is never empty.
  std::vector<Node> qfmt_ = {{"Funciones para Documentos", root}};
  QueueList<Node> tree_{*this, qfmt_};
  ListSearch search_{tree_, [this](int row) -> std::string_view { return qfmt_[row].texto; }, 1};
};

}  // namespace

void Quor::WinSlcFun() { FunctionPicker().call(); }

}  // namespace quor
