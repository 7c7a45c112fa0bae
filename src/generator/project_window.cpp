/*
 * Shows the window that takes the policy range and the options of a project run, and carries the
 * run out when the user accepts. prepare() loads the settings that the controls show, and accept()
 * asks for confirmation, stores a changed folder and then generates and compiles through a
 * ProjectRun. The options belong to the window, and ProjectRun only refers to them, while the
 * policy range lies in the shared glo.
 */
#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/process_log.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "generator/project_run.h"
#include "platform/suite/wopa.h"

namespace quor {
namespace {

constexpr std::string_view usual_environment = "C60EE.EXE";

// With the same text in the status bar and as its tip.
Control explained(Control control, const std::string& text) { return std::move(control).status(text).tip(text); }

class ProjectWindow : public WindowProcedure {
 public:
  ProjectWindow() : WindowProcedure("VAsk:WdwPry", sql_box::error_code) {}

 private:
  bool prepare() override {
    const TellingOnce telling_once;  // the variables that it reads
    vord::glo.string.clear();
    // Both ends start at the current policy, so the window opens with a run of mode "U" unless the
    // user widens the range or checks the global option.
    glo.pltini = glo.pltfnl = plt.politica;
    if (!ensure_model_name()) return false;
    options_.generator = read_generator_settings();
    // Kept apart from the editable folder, so that keep_folder() can tell whether the user changed
    // it.
    stored_folder_ = folder();
    options_.clarion = leervsv("Clarion", "Clarion", "Alfanumerica", usual_environment);
    // A blank result is replaced as well, so that the window opens with a program to start.
    if (blank(options_.clarion)) options_.clarion = usual_environment;
    store(options_.debug, leervsv("Vask:Debug", "Visualizar Vask:WdwPry", "Numerica", ""));
    return true;
  }

  Window layout() override {
    return {"Procesamiento del Proyecto",
            {display("Variable de Genracion  ==> PthSrcGen", {"GLO:PTHSRCGEN", folder()}, "@s60"), project_tab(),
             variables_tab(),
             row({spacer(), button("Aceptar", "?OkButton", [this] { accept(); }).as(Role::accept).with(Icon::accept),
                  cancel_button("Cancelar", "?CancelButton")})}};
  }

  Control project_tab() {
    return tab(
        "Proyecto",
        {row({group("Desde", {policy_entry("PltIni", glo.pltini, "Política de Usuario Inicial", raise_last_policy)}),
              group("Hasta", {policy_entry("PltFnl", glo.pltfnl, "Política de Usuario Final", {})})}),
         explained(check("Generar los Fuentes del Proyecto", {"GLO:GENPRY", options_.genpry}), "Generar el Proyecto"),
         row({explained(check("Compilar el Proyecto (Ejecuta el Clarion for Windows)", {"GLO:CMPPRY", options_.cmppry}),
                        "Compilar el Proyecto"),
              display("", {"LOC:CLARION", options_.clarion}, "@s12")}),
         check("Procesamiento Global ", {"GLO:PRCGLB", options_.prcglb})
             .status("Procesamiento Global")
             .tip("Genera y Compila todas las Políticas"),
         check("Proceso Compartido (Permitir Cancelar)", {"GLO:MULTITASK", glo.multitask}),
         progress({"GLO:REGPRY", progress_.regpry}), display("", {"GLO:STRING", vord::glo.string}, "@s50"),
         display("", {"LOC:DSCPRY", progress_.dscpry}, "@s30"), progress_bar()});
  }

  Control variables_tab() {
    // The folder and the environment program are the same variables that the rest of the window
    // displays, so what is typed here is what accept() uses.
    return tab("Variables", {entry("Se generan en :", {"Glo:PthSrcGen:3", folder()}, "@s60"),
                             entry("Clarion :", {"loc:clarion:2", options_.clarion}, "@s12"),
                             entry("Debug :", {"loc:debug", options_.debug}, "@n1"),
                             entry("Win32 :", {"Glo:Win32", options_.generator.win32}, "@n1")});
  }

  // The code is captured by reference and read when the lookup fetches, so it must outlive the
  // window, as the fields of glo do.
  Control policy_entry(const std::string& name, Text<8>& code, const std::string& explanation, Handler then) {
    return with_lookup(explained(entry("Política :", {"Glo:" + name, code}, "@s5"), explanation),
                       {.button = "?Call" + name,
                        .code = &Plt::politica,
                        .fetch = [&code] { return Plt::table.fetch(Plt::pltllave, {code}); },
                        .picker = [] { select_policy_of_type(std::string(vord::glo.tipoplt)); },
                        .then = std::move(then)});
  }

  static void raise_last_policy() {
    // With "C" as first and "A" as last, the last becomes "C" too, which makes it a run of one
    // policy. Both sides are put in upper case, so case alone doesn't count as a difference.
    if (upper(glo.pltfnl) < upper(glo.pltini)) glo.pltfnl = glo.pltini;
  }

  // A refused confirmation leaves before the folder is stored or a policy is read. Without
  // generation there is no question, but the run still goes through the policies, as that is how
  // it learns which projects to compile.
  void accept() {
    if (options_.genpry && !confirm_generation()) return;
    attempt([this] { keep_folder(); });
    // The percentage is counted against all the policies of the table: a single one among 200
    // would give 100 / 200, which is 0, so the bar is hidden for it.
    show({"?GLO:REGPRY"}, run_mode(options_) != "U");
    ProcessLog log(generation_log_title());
    attempt([this] { run_project(); });
    // Otherwise the percentage and description of the policy read last would stay in the window.
    progress_ = {};
    vord::glo.string.clear();
    log.show();
  }

  bool confirm_generation() {
    const Answer answer =
        ask({.text = "Si los modelos Estan Actualizados Puede Continuar , | Sino va a perder Datos | Continuar ?",
             .caption = "Va a Generar Desde el modelo",
             .sign = Sign::question,
             .buttons = {Answer::ok, Answer::no}});
    // Anything but Ok counts as a refusal.
    if (answer != Answer::ok) {
      message("Proceso no Continuado", " Atencion ", Sign::hand);
      return false;
    }
    stop(concat(" DLL SE VAN GENERAR EN ", folder(), " Glo:MdlGen ", clip(glo.mdlgen)));
    return true;
  }

  void keep_folder() {
    if (folder() == stored_folder_) return;
    // The remembered folder changes only after the store has succeeded. If that throws, the two
    // still differ and the next acceptance tries again.
    store_source_folder(folder());
    stored_folder_ = folder();
  }

  void run_project() {
    const bool single = run_mode(options_) == "U";
    ProjectRun project(options_, progress_);
    const bool compilable = project.process_policies();
    // Loads the single policy into the shared plt record after processing, even when there is
    // nothing to compile. A policy that isn't found leaves plt as it was.
    if (const auto policy = single ? Plt::table.find(Plt::pltllave, {glo.pltini}) : std::nullopt) plt = *policy;
    if (!compilable || !options_.cmppry) return;
    project.compile();
    // The answer becomes the state of the compile option, so a No turns compilation off for the
    // next acceptance.
    if (single) options_.cmppry = goes_on_compiling();
  }

  static bool goes_on_compiling() {
    return ask({.text = "Presione Ok para continuar compilando",
                .caption = "Espera de Finalización de Compilación",
                .sign = Sign::exclamation,
                .buttons = {Answer::ok, Answer::no}}) == Answer::ok;
  }

  // Returns a reference, so that the controls edit the generator's setting itself.
  std::string& folder() { return options_.generator.pthsrcgen; }

  ProjectOptions options_;
  ProjectProgress progress_;
  std::string stored_folder_;
};

}  // namespace

void VAsk::WdwPry() { ProjectWindow().call(); }

}  // namespace quor
