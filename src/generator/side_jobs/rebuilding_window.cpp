/*
 * Asks for the folders and options of a rebuilding and runs it over a list of source files. The
 * controls are bound to the window's own fields, so the options are up to date whenever a run
 * starts. A run starts in one of two ways, from the accept button for every *.clw in the source
 * folder or from the file dialog for chosen files, and both end in the same method. That method
 * lists the sources, takes a turn, opens the log and then hands the sources one by one to
 * rebuild_model, which logs its failures by itself.
 */
#include "frame/procedures.h"
#include "frame/process_log.h"
#include "frame/process_turn.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "generator/side_jobs/model_rebuilding.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

const FileMask all_files{"All Files", "*.*"};

// True when the user chose one.
bool choose_folder(std::string& folder, FileDialog dialog) {
  // Set here so that callers give only masks, a title and a proposal.
  dialog.wants = FileDialog::Wants::folder;
  const auto chosen = choose_file(dialog);
  // A cancelled dialog leaves the folder as it was.
  if (chosen) folder = *chosen;
  return chosen.has_value();
}

class RebuildingWindow : public WindowProcedure {
 public:
  RebuildingWindow() : WindowProcedure("Quor:GenMdls") {}

 private:
  // The accept button disappears while particular sources are ticked, because choosing the files
  // then starts the run. Without that, the button would process the whole folder.
  Window layout() override {
    return {"Reconstruccion de Modelos",
            {source_folder(), model_folder(),
             check("Actualiza Ruta en Modelo de Usuario en PLT ?", {"LOC:RUTAPLT", options_.rutaplt})
                 .status("Actualiza Ruta en PLT ?"),
             policy_folder(), check("Unos Particulares ?", {"LOC:PARTICULAR", particular_}), particular_sources(),
             row({label("Total a Procesar ").named("?STRING3"), display("", {"LOC:NROT", nrot_}, "@n6"),
                  label("Procesados :").named("?STRING4"), display("", {"LOC:NRO", nro_}, "@n6"), spacer()}),
             display("", {"LOC:PROCESO", proceso_}, "@s60"), progress_bar(),
             row({spacer(),
                  button("Aceptar", "?Button2", [this] { rebuild({options_.pathdll + "\\*.clw"}); })
                      .as(Role::accept)
                      .with(Icon::accept)
                      .shown_when([this] { return !particular_; }),
                  close_button()})}};
  }

  std::vector<std::string> rights_list() const override {
    return {"?loc:pathdll",  "?LookupFile:2",       "?loc:pathmdl",  "?LookupFile", "?loc:ruta",
            "?LookupFile:3", "?loc:pathparticualr", "?LookupFile:4", "?Close",      "?Button2"};
  }

  Control source_folder() {
    // The dialog starts at the usual folder, not at the one now in the field. The result can be
    // dropped, as nothing depends on this folder.
    const auto choose = [this] { choose_folder(options_.pathdll, {.masks = {all_files}, .proposal = usual_.pathdll}); };
    return row({entry("Path de Dllls :", {"loc:pathdll", options_.pathdll}, "@s120").status("Path de Dllls"),
                lookup_button("?LookupFile:2", choose)});
  }

  Control model_folder() {
    // The policies' folder follows the models' folder, whether that is typed or picked. A
    // different ruta therefore has to be entered after pathmdl, or it is overwritten.
    const auto follow = [this] { options_.ruta = options_.pathmdl; };
    const auto choose = [this, follow] {
      const FileDialog dialog{
          .title = "Localizar Archivo", .masks = {{"Directorio", "*."}}, .proposal = usual_.pathmdl};
      // Only a real choice moves ruta along, so cancelling keeps one that was entered separately.
      if (choose_folder(options_.pathmdl, dialog)) follow();
    };
    return row({entry("Path de Modelos :", {"loc:pathmdl", options_.pathmdl}, "@s120")
                    .status("Path de Modelos")
                    .on_accept(follow),
                lookup_button("?LookupFile", choose)});
  }

  Control policy_folder() {
    // The row is enabled only when existing policies are to be changed, yet the value also goes
    // into policies that the run creates.
    return row({entry("Ruta del Modelo Plt :", {"loc:ruta", options_.ruta}, "@s120").status("Ruta Plt"),
                lookup_button("?LookupFile:3", [this] { choose_folder(options_.ruta, {.masks = {all_files}}); })})
        .enabled_when([this] { return options_.rutaplt; });
  }

  Control particular_sources() {
    const auto ticked = [this] { return particular_; };
    return row(
        {entry("Cuales :", {"loc:pathparticualr", pathparticualr_}, "@s255").status("Cuales :").enabled_when(ticked),
         lookup_button("?LookupFile:4", [this] { rebuild_chosen(); }).shown_when(ticked)});
  }

  void rebuild_chosen() {
    // Full file names take the place of masks here, so the listing in rebuild() serves both ways
    // of starting.
    const auto chosen = choose_files({"Indique Cuales", {all_files}, FileDialog::Wants::files, usual_.pathdll});
    if (chosen.empty()) return;
    chosen_count_ = chosen.size();
    // The field has room for one name and shows the last of those chosen; the run still covers
    // them all.
    pathparticualr_ = chosen.back();
    rebuild(chosen);
  }

  // One run, and so one log, for the sources of all the masks.
  void rebuild(const std::vector<std::string>& masks) {
    // ruta isn't required here, unlike the two folders that are read and written.
    if (blank(options_.pathmdl) || blank(options_.pathdll))
      return message("Indique campos solicitados", "Revise", Sign::hand);
    // The list is complete before the first model is rebuilt, so the total is known and an
    // unreadable folder stops the run before it changes anything.
    std::vector<FolderEntry> qdi;
    try {
      for (const std::string& mask : masks) std::ranges::move(list_folder(mask), std::back_inserter(qdi));
    } catch (const FileError& error) {
      return message(concat("No se puede leer la carpeta ", error.path(), "|", error.what()), "Revise", Sign::hand);
    }
    if (qdi.empty()) return message("No existen Clw en " + options_.pathdll, "Revise", Sign::hand);

    // Taken after the checks, so a refused input never asks for a turn. It is held in this scope
    // until the method returns.
    const auto turn = take_turn("Reconstruir Modelos");
    if (!turn) return;
    const ProgressScope progress;
    const TellingOnce telling_once;
    // Opened before the loop, since rebuild_model reports through the process log and not through
    // a result.
    ProcessLog log("Generar modelos procedimiento Quor:GenMdls " + format_date(now().day));
    // The first number is 0 for a run over the whole folder. With three chosen files it is 3, and
    // their names follow, joined with "|".
    log.add_header(
        concat(" RECORDS(FileQueue7) ", chosen_count_, " loc:prn ", join(masks, "|"), " records(qdi) ", qdi.size()));
    nrot_ = static_cast<std::int32_t>(qdi.size());
    nro_ = 0;
    for (const FolderEntry& source : qdi) {
      // Counted before the work, so the window shows the source at hand: with 12 sources it reads
      // 1 during the first and 12 during the last.
      ++nro_;
      rebuild_model(source.name, options_, proceso_);
    }
    log.show();
    close();
  }

  // Keeps the defaults while options_ changes with the user's input.
  const RebuildOptions usual_;  // where the dialogs start
  RebuildOptions options_;
  bool particular_ = false;
  std::string pathparticualr_;
  std::size_t chosen_count_ = 0;

  // rebuild_model writes its current step here by reference, and the window displays the first 60
  // characters.
  Text<255> proceso_;
  std::int32_t nrot_ = 0;
  std::int32_t nro_ = 0;
};

}  // namespace

void Quor::GenMdls() { RebuildingWindow().call(); }

}  // namespace quor
