// The window in which the user picks the files for the type of work variable in GLO:TIPOGEN.

#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "inventory/source_scan.h"

namespace quor {
namespace {

// The defaults serve a type that isn't in the table: a general title, no hint, and no mask to add
// to the folder.
struct ScanLook {
  std::string_view type;
  std::string_view title = "Buscar Modelos";
  std::string_view hint;  // stands in the folder entry until the user types over it
  std::string_view mask;
};

// Each mask starts with a backslash because it is appended straight to a folder. A new type needs
// its row here, under the name that GLO:TIPOGEN holds.
constexpr ScanLook looks[] = {
    {"VarCptGenDll", "Buscar VarCptGen en *.Clws .\\dll", "Path de Programas en .\\DLL", "\\*.CLW"},
    {"VarCptGen", "Buscar VarCptGen en *.Clws de Raiz", "Path de Progrmas en Raiz", "\\*.clw"},
    {"Variables", "Buscar LeerVsv en *.Clws de Raiz", "Path de Progrmas en Raiz", "\\*.clw"},
    {"VariablesDll", "Buscar LeerVsv en *.Clws de .\\dll", "Path de Progrmas en .\\Dll", "\\*.clw"},
    {"Procedimientos", "Buscar Procedimientos en *.EXP de Raiz", "Path de EXP en Raiz", "\\*.EXP"},
    {"ProcedimientosDll", "Buscar Procedimientos en *.EXP de .\\dll", "Path de EXP en .\\Dll", "\\*.EXP"},
    {"Ayudas", "Buscar Ayudas en *.* de .\\DOCTOS", "Path de Ayudas en .\\DOCTOS", "\\*.*"},
};

ScanLook look_for(std::string_view type) {
  for (const ScanLook& look : looks) {
    if (same_name(look.type, type)) return look;
  }
  return {};
}

// Lists the files of a folder and hands the chosen scope to a SourceScan. Accepting the folder,
// picking one and opening the window all go through lista_archivos, which keeps folder_ and files_
// in step; the run then uses both.
class SourceScanWindow : public WindowProcedure {
 public:
  SourceScanWindow() : WindowProcedure("Quor:CreaCVR") {}

 private:
  Window layout() override {
    return {
        std::string(look_.title),
        {row({entry("Directorio de Modelos :", {"GLO:MDLS", glo.mdls}, "@s255").on_accept([this] { lista_archivos(); }),
              lookup_button("?LookupFile", [this] { locate_folder(); }).tip("Archivo a Visualizar")}),
         files_.list({}),
         row({files_.buttons([this](MarkedFiles::Scope scope) { procesar_tipo(scope); }), spacer(), close_button()}),
         display("", {"GLO:DSCPROCESO", glo.dscproceso}, "@s255"), progress_bar()}};
  }

  std::vector<std::string> rights_list() const override { return MarkedFiles::rights_list("?GLO:MDLS"); }

  void opened() override {
    trace_ = Trace::set_by("Vask:GenvarDebug");
    glo.dscproceso.clear();
    // The hint overwrites whatever folder an earlier window left in the global. It holds no
    // asterisk, so lista_archivos adds the mask to it as it would to a real path.
    if (!look_.hint.empty()) glo.mdls = look_.hint;
    lista_archivos();
  }

  void locate_folder() {
    const auto chosen =
        choose_file({"Buscar Modelos", {{"Modelos (*.mdl)", "*.MDL"}, {"Todos", "*.*"}}, FileDialog::Wants::folder});
    // A cancelled dialog keeps both the folder and the list.
    if (!chosen) return;
    glo.mdls = *chosen;
    lista_archivos();
  }

  void lista_archivos() {
    // Only a path without an asterisk gets the mask: C:\src becomes C:\src\*.clw, while
    // C:\src\inv*.clw stays as typed. This also stops the mask from being added again each time
    // the list is refreshed.
    if (!contains(glo.mdls, "*")) glo.mdls += look_.mask;
    folder_ = folder_part(glo.mdls);
    std::vector<FolderEntry> listed;
    // If the folder can't be read, listed stays empty and fill() still runs, so the files of the
    // previous folder don't remain on offer under the new path.
    try {
      listed = list_folder(concat(folder_, '\\', file_name_of(glo.mdls)));
      glo.dscproceso = listed.empty() ? why_none_listed() : "";
    } catch (const FileError& error) {
      glo.dscproceso = concat("No se puede leer la carpeta ", folder_, ": ", error.what());
    }
    files_.fill(std::move(listed));
  }

  // Called when the listing came back empty, to tell a missing folder from one that has no file
  // matching the mask.
  std::string why_none_listed() const {
    if (!folder_exists(folder_)) return concat("No existe la carpeta ", folder_);
    return concat("No hay archivos ", file_name_of(glo.mdls), " en la carpeta ", folder_);
  }

  // The run refers to files_ rather than copying it, and lasts only for this call.
  void procesar_tipo(MarkedFiles::Scope scope) { SourceScan{type_, folder_, files_, scope, trace_}.run(); }

  // Copied when the window is built, so later changes to the global don't affect it. It must stay
  // declared before look_, which is initialised from it.
  const std::string type_{clip(glo.tipogen)};
  const ScanLook look_ = look_for(type_);
  Trace trace_;
  std::string folder_;
  MarkedFiles files_{*this, glo.dscproceso};
};

}  // namespace

void Quor::CreaCVR() { SourceScanWindow().call(); }

}  // namespace quor
