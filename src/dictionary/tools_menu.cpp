/*
 * Shows the menu of configuration tools, a column of buttons that start the generators, the
 * browsers and the transfer of the configuration tables. Most buttons call a procedure directly.
 * The two transfers go through a library loaded by name, which gets its direction and its filter
 * of tables through `vord::glo`, so those globals must be set before the call.
 */
#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/window_procedure.h"
#include "platform/suite/wopa.h"
#include "platform/system/libraries.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

// The numbers count, since the value is stored in `prcimp` as it is. Reordering the names without
// keeping their numbers would swap export and import.
enum class Transfer : std::uint8_t { to_file = 0, from_file = 1 };

void transfer_configuration(Transfer direction) {
  vord::glo.prcimp = static_cast<std::uint8_t>(direction);
  const std::string library = current_folder() + ".\\TUDE.DLL";
  // A missing library is told to the user and the menu goes on. A call that fails once the library
  // is there stops with its result code instead.
  if (!file_exists(library)) return message("No existe el Programa |" + library, "Error de Ejecución", Sign::hand);

  vord::glo.pltprimario.clear();
  vord::glo.string = "ARCHIVO IN('VRF','VRK','VRH','FRF','WRK')";
  const int result = call_by_name(library, "PRAM:BRWIMPEXPVRF@F");
  if (result != call_result::called) stop(concat(result));
}

class ToolsMenu : public WindowProcedure {
 public:
  ToolsMenu() : WindowProcedure("vask:config") {}

 private:
  // Reads the folder of the include files before the window is laid out, as the button "Generar
  // Includes" is shown only when that path isn't blank.
  bool prepare() override {
    glo.pthfilinc = leervsv("PthFilInc", "Path de Archivo de inclusiones", "Alfanumerica", "");
    return true;
  }

  Window layout() override {
    return {"Configuración", {tab("Procesos ", {button_column(tools())}), row({spacer(), close_button()})}};
  }

  static std::vector<Control> tools() {
    const std::string exported = "Se exportan los siguientes Archivos\nVRF,VRK,VRH,FRF,WRK";
    return {
        button("Generación de Archivos", "?Button2", vask::Genarch),
        button("Consultar Archivos", "?Button3", vask::BrwVRF),
        button("Generar Includes", "?BtnGenInc", VASK::GENINC).shown_when([] { return !blank(glo.pthfilinc); }),
        button("Generación de Funciones", "?Button4", vask::GenFun),
        button("Consultar Funciones", "?Button5", vask::BrwFRF),
        button("Reconstruir Modelos", "?Button9", Quor::GenMdls),
        button("Generación de Variables/Procedimientos", "?Button6", vask::GenVar),
        button("Consultar Variables/Procedimientos", "?Button7", vask::BrwWRK),
        button("Exportacion Archivos de Configuracion", "?Button10", [] { transfer_configuration(Transfer::to_file); })
            .status(replace_all(exported, "\n", " "))
            .tip(exported),
        button("Importacion de Archivos de Configuracion", "?Button11",
               [] { transfer_configuration(Transfer::from_file); }),
        button("Generación de Procedimientos", "?Button4:2", [] { Quor::GenAPR("", "", "", 0, 0, 0); }),
    };
  }

  std::vector<std::string> rights_list() const override {
    std::vector<std::string> names = WindowProcedure::rights_list();
    // What stood before "?Close" moves behind the rest: A, B, "?Close" becomes "?Close", A, B. If
    // the name isn't there, find gives the end and the rotation changes nothing.
    std::ranges::rotate(names, std::ranges::find(names, "?Close"));  // it comes first, though it is shown last
    return names;
  }
};

}  // namespace

void vask::config() { ToolsMenu().call(); }

}  // namespace quor
