// The register of functions: its browse and its form.

#include "frame/form.h"
#include "frame/procedures.h"
#include "platform/suite/tables/dictionary.h"

namespace quor {
namespace {

class FunctionBrowse : public WindowProcedure {
 public:
  FunctionBrowse() : WindowProcedure("vask:BrwFRF") {}

 private:
  Window layout() override {
    return {"Funciones",
            {functions_.order_tab(
                 "Por Nombre", Frf::frfllave,
                 {functions_.locator("Nombre de la Función :", &Frf::nombre_f, "@s16").status("Nombre del Campo")}),
             functions_.order_tab("Por Función", Frf::frfllave1,
                                  {functions_.locator("Función :", &Frf::nombre_ext, "@s16").status("Tipo de Dato")}),
             functions_
                 .list({{"Nombre de la Función", &Frf::nombre_f, "@s16"},
                        {"Descripción", &Frf::descripcion, "@s30"},
                        {"Función", &Frf::nombre_ext, "@s16"},
                        {"Prototipo", &Frf::prototipo, "@s50"},
                        {"Explicación", &Frf::explicacion, "@s60"}})
                 .status("Consultando "),
             row({select_button(functions_), update_buttons(functions_, vask::FrmFRF, ":3"), spacer(), close_button(),
                  help_button()})}};
  }

  std::vector<std::string> rights_list() const override {
    return {"?Select:2", "?Insert:3", "?Change:3", "?Delete:3", "?FRF:NOMBRE_F", "?FRF:NOMBRE_EXT", "?Close", "?Help"};
  }

  Browse functions_{*this, Frf::table, Frf::frfllave};
};

class FunctionForm : public Form<Frf> {
 public:
  FunctionForm() : Form("vask:FrmFRF", {.insert = "Insertando Funciones", .change = "Cambiando Funciones"}) {}

 private:
  Window layout() override {
    return {"Registro de Funciones",
            {tab("General", {entry("Nombre de la Función :", &Frf::nombre_f, "@s16").status("Nombre del Campo"),
                             entry("Descripción :", &Frf::descripcion, "@s30").status("Descripción"),
                             entry("Función :", &Frf::nombre_ext, "@s16").status("Tipo de Dato"),
                             entry("Explicación :", &Frf::explicacion, "@s253").status("Explicación"),
                             entry("Prototipo :", &Frf::prototipo, "@s50").status("Prototipo")}),
             form_buttons()}};
  }
};

}  // namespace

void vask::BrwFRF() { FunctionBrowse().call(); }
void vask::FrmFRF() { FunctionForm().call(); }

}  // namespace quor
