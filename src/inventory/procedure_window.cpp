// The procedure inventory: with its window it fills the catalogue, without it a type of work variable.

#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/process_log.h"
#include "frame/process_turn.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "inventory/procedure_rows.h"

namespace quor {
namespace {

// Keeps the folder, the two masks and the trace level in search_, which the controls edit
// directly, so that generar_apps works with whatever the user last entered. The flag for a single
// application comes from the caller and has no control here.
class CatalogueWindow : public WindowProcedure {
 public:
  explicit CatalogueWindow(bool one_application)
      : WindowProcedure(std::string(procedure_inventory)),
        search_{.folder = windows_spelling(current_folder()), .one_application = one_application} {}

 private:
  bool prepare() override {
    search_.trace = Trace::set_by("Quor:GenAPRDebug");
    glo.dscproceso.clear();
    return true;
  }

  Window layout() override {
    return {"Generacion de Procedimientos",
            {check("Visualizar", {"LOC:DEBUG", search_.trace.level}),
             group("Tipos de Archivos",
                   {entry("EXP :", {"loc:exp", search_.exports_mask}, "@s15").tip("Tipos de Rchivos  EXP"),
                    entry("CLW :", {"loc:clw", search_.sources_mask}, "@s15").tip("Tipos de Rchivos  EXP")}),
             group("Ruta/Ubicacion de los archivos ",
                   {row({entry("Ruta :", {"loc:pathdll", search_.folder}, "@s255").tip("Diccionario / Programa Fuente"),
                         lookup_button("?LookupFile", [this] { locate_folder(); })})}),
             progress_bar(), display("", {"GLO:DSCPROCESO", glo.dscproceso}, "@s255"),
             row({spacer(), button("Generar", "?Button2", [this] { generar_apps(); }).as(Role::accept).with(Icon::run),
                  close_button()})}};
  }

  std::vector<std::string> rights_list() const override {
    return {"?loc:exp", "?loc:clw", "?LookupFile", "?loc:pathdll", "?Close", "?Button2"};
  }

  using WindowProcedure::report;
  void report(const DatabaseError& error) override {
    // The blanks around each name make it match as a whole word: " DCM " isn't found in a
    // statement on DCMV. The first name found decides the message, and a statement that names none
    // of the four goes to the general stop_at.
    for (const char* table : {" APP ", " APR ", " DCM ", " DCMV "}) {
      if (contains(error.statement(), table)) return stop(concat(error.what(), table, error.driver_message()));
    }
    stop_at(error);
  }

  void locate_folder() {
    const auto chosen = choose_file({"Ruta de EXP", {{"Diccionario", "*.txd"}}, FileDialog::Wants::folder});
    if (chosen) search_.folder = *chosen;
  }

  void generar_apps() {
    close();  // whatever the outcome
    // The turn is a local, so it is held until the log has been shown. Without a turn nothing is
    // read or written.
    const auto turn = take_turn("Generacion de Procedimientos");
    if (!turn) return;
    ProcessLog log("Para la Generacion de APPS - Fiq:GenAyuda " + format_date(now().day));
    attempt([this] { fill_catalogue(); });
    log.show();
  }

  void fill_catalogue() {
    const ProgressScope progress;
    const TellingOnce telling_once;
    // An emptied entry means the current folder.
    if (blank(search_.folder)) search_.folder = ".";
    const std::vector<FolderEntry> exports = search_.list_exports();
    // This comes before the question, so a folder without exports leaves the catalogue alone and
    // the user isn't asked to delete anything.
    if (exports.empty()) return;
    const bool has_rows = !Apr::table.empty();
    // An empty table skips the question. The answer is needed before the exports are read, and a
    // refusal leaves the rows as they are.
    if (has_rows && !confirm("Existen PROCEDIMIENTOS - Borrar y Continuar ?", "Generacion de PROCEDIMIENTOS")) {
      return message("Proceso no Continuado", "Revise", Sign::hand);
    }
    if (!catalogue_procedures(search_.read(exports), has_rows)) {
      log_line("No se creó ningún procedimiento: el catálogo queda como estaba");
    }
  }

  ProcedureSearch search_;
};

// The process log is its caller's.
class SilentInventory : public WindowProcedure {
 public:
  explicit SilentInventory(Handler work) : WindowProcedure(std::string(procedure_inventory)), work_(std::move(work)) {}

 private:
  // All the work happens here, and false tells the base that no window has to follow; the
  // catalogue's prepare returns true because its work waits for a button. That is also why the
  // layout below is empty.
  bool prepare() override {
    const ProgressScope progress;
    const TellingOnce telling_once;
    work_();
    return false;
  }

  Window layout() override { return {name(), {}}; }

  Handler work_;
};

}  // namespace

// The type chooses the path: one that isn't a procedure type opens the catalogue window, which
// uses only un_archivo of the other arguments. A procedure type runs silently with all of them.
void Quor::GenAPR(std::string_view tipo, std::string_view ruta, std::string_view archivo, std::uint8_t un_archivo,
                  std::uint8_t borrar, std::uint8_t debug) {
  if (!is_procedure_type(tipo)) return CatalogueWindow(un_archivo != 0).call();

  const Trace trace{debug};
  // archivo counts only when un_archivo isn't 0; otherwise the search covers the whole folder.
  const ProcedureSearch search = search_for(tipo, ruta, un_archivo != 0 ? std::optional(archivo) : std::nullopt, trace);
  // A silent run can't ask, so it never requests Earlier::deleted, which elsewhere follows a
  // confirmation.
  const Earlier earlier = borrar != 0 ? Earlier::replaced : Earlier::none;
  const auto turn = take_turn(work_variable_generation);
  if (!turn) return;
  // The work borrows this function's locals by reference, so it has to finish within call(), while
  // they and the turn still exist.
  SilentInventory([&] {
    if (!store_procedures(search.read_all(), tipo, earlier, trace)) log_line(concat(" Variables no creadas ", tipo));
  }).call();
}

}  // namespace quor
