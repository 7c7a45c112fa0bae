// The menu of policy utilities, and the viewer of models and sources.

#include "frame/procedures.h"
#include "frame/window_procedure.h"
#include "platform/ui/text_viewer.h"

namespace quor {
namespace {

class UtilitiesMenu : public WindowProcedure {
 public:
  UtilitiesMenu() : WindowProcedure("vask:utiltarios") {}

 private:
  Window layout() override {
    return {"Utilitarios de Politicas",
            {button("Visualizar Politica", "?Button2", vask::fuente),
             button("Generar Politica Patron para Importacion (*.cla)", "?Button3", vask::Modelo),
             button("Duplicacion", "?Button4", VAsk::WdwDupFCT), row({spacer(), close_button("?Cancel")})}};
  }
};

class SourceViewer : public WindowProcedure {
 public:
  SourceViewer() : WindowProcedure("vask:fuente") {
    viewer_.offer("?Search", "f3");
    viewer_.offer("?Print", "");
  }

 private:
  Window layout() override {
    const Predicate shows_file = [this] { return viewer_.shows_file(); };
    return {
        "Codigo Fuente",
        {row({lookup_button("?LookupFile", [this] { choose(); }), label("Seleccione Fuente"),
              display("", Variable::computed([this] { return viewer_.path(); }), {})}),
         viewer_.list("?List"),
         row({button("&Search...", "?Search", [this] { viewer_.search(); }).with(Icon::search).enabled_when(shows_file),
              button("&Imprimir", "?Print", [this] { viewer_.print(); }).with(Icon::print).enabled_when(shows_file),
              spacer(), close_button()})}};
  }

  std::vector<std::string> rights_list() const override { return {"?LookupFile", "?Search", "?Close"}; }

  void opened() override { return_to("?LookupFile"); }

  void choose() {
    const auto file = choose_file({.title = "Buscar Archivo",
                                   .masks = {{"*.MDL,*.cla;*.clw", "*.MDL,*.cla;*.clw"},
                                             {"Textos", "*.txt"},
                                             {"Incluidos", "*.inc"},
                                             {"Todos", "*.*"}},
                                   .proposal = "*.mdl"});
    if (file) viewer_.show(*file);
    return_to(file ? "?List" : "?LookupFile");
  }

  TextViewer viewer_{*this};
};

}  // namespace

void vask::utiltarios() { UtilitiesMenu().call(); }
void vask::fuente() { SourceViewer().call(); }

}  // namespace quor
