#include "dictionary/imports.h"
#include "frame/import_window.h"
#include "frame/procedures.h"
#include "platform/suite/tables/dictionary.h"

namespace quor {
namespace {

// The imports end a line at a lone CR too, and cut each line there: a text of such lines comes to them as one.
constexpr std::size_t uncut = LineReader::any_width;

struct ExportKind {
  ImportWindow::Look look;
  const char* note;
  Predicate has_rows;
  const char* question;
  ImportCount (*import)(LineReader& text);
};

class ExportImport : public ImportWindow {
 public:
  ExportImport(std::string name, ExportKind kind, SqlBox box = {})
      : ImportWindow(std::move(name), kind.look, box), kind_(std::move(kind)) {}

 private:
  Control heading() override { return kind_.note != nullptr ? label(kind_.note) : stack({}); }

  void import_text(LineReader& text) override {
    if (kind_.has_rows() && !confirm(kind_.question, "Generacion ")) return;
    const auto [stored, refused, cut_short] = kind_.import(text);
    if (stored == 0) {
      const char* const reason = cut_short ? "El archivo está incompleto" : "El archivo no trae nada que importar";
      message(concat(reason, "|Los registros anteriores se conservan"), "Revise", Sign::exclamation);
    } else if (refused > 0) {
      message(concat("Registros no importados por tener una llave repetida: ", refused), "Revise", Sign::exclamation);
    }
  }

  ExportKind kind_;
};

}  // namespace

void vask::Genarch() {
  ExportImport("vask:Genarch",
               {.look = {.title = "Generación de Archivos",
                         .prompt = "Diccionario :",
                         .mask = {"Diccionario", "*.txd"},
                         .line_width = uncut},
                .note = "las Variables Globales se Generan de GlobalData",
                .has_rows = [] { return !Vrf::table.empty() || !Vrk::table.empty() || !Vrh::table.empty(); },
                .question = "Existe Archivos Generados - Continua?",
                .import = import_dictionary})
      .call();
}

void vask::GenFun() {
  ExportImport("vask:GenFun",
               {.look = {.title = "Generación de Funciones",
                         .prompt = "Modelo (WOPa.txa) :",
                         .mask = {"Funciones", "WOPA.TXA"},
                         .line_width = uncut},
                .has_rows = [] { return !Frf::table.empty(); },
                .question = "Existe Funciones Generadas - Continua?",
                .import = import_functions},
               {.pattern = "{error} FRF {driver} {statement}", .copies_statement = true})
      .call();
}

}  // namespace quor
