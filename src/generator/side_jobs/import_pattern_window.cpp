// The user picks a model and one of its sections, and the pattern of the policy in the record buffer is written.

#include <cerrno>

#include "frame/generated_file.h"
#include "frame/globals.h"
#include "frame/policy_types.h"
#include "frame/procedures.h"
#include "frame/progress.h"
#include "frame/window_procedure.h"
#include "generator/side_jobs/import_pattern.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/queue_list.h"

namespace quor {
namespace {

// Tells the user when it can't be read.
std::optional<std::vector<std::string>> read_model() {
  // An empty result has already been reported here, so callers just return without a message of
  // their own.
  auto lines = read_lines(inputfilename);
  // The error code comes from a second look at the disk: a file that exists but gave no lines is
  // reported with EACCES, one that isn't there with ENOENT.
  if (!lines)
    message("Archivo no abierto " + FileError(inputfilename, file_exists(inputfilename) ? EACCES : ENOENT).describe());
  return lines;
}

// Tells the user what speaks against it.
bool type_has_pattern() {
  // An import or export policy passes at once. A documento policy passes too, and the other types
  // are refused.
  const std::string_view type = clip(plt.tipo);
  if (type == policy_type::importacion || type == policy_type::exportacion) return true;
  if (type != policy_type::documento) {
    message("No existe interface - Definida", "", Sign::hand);
    return false;
  }
  // A documento policy whose int_word is 0 gets this message only as a notice: the result is still
  // true and the pattern is written.
  if (plt.int_word == 0) message("No existe interface - Probablemente no se genere Fuente", "", Sign::hand);
  return true;
}

// Each check returns before write_lines, so a missing model or section leaves a file at `path` as
// it was.
void write_pattern(const std::string& path, std::string_view section_name) {
  if (blank(inputfilename)) return message("Seleccione modelo ");
  const auto model = read_model();
  if (!model) return;
  const auto section = find_pattern_section(*model, section_name);
  if (!section)
    return message(concat("El modelo ", inputfilename, " no tiene el procedimiento ", section_name), "", Sign::hand);

  // The fields are the Plx rows found under this policy's code, while the other values come
  // straight from the record buffer.
  const Pattern pattern = make_pattern(*section, plt, Plx::table.rows(Plx::plxllave, {plt.politica}));
  // The message is repeated for each such marker: three markers without cases give three messages,
  // and the pattern is still written.
  for (int marker = 0; marker < pattern.markers_without_cases; ++marker) {
    message("No existen campos relacionados para esta Generacion", "", Sign::exclamation);
  }
  write_lines(path, pattern.lines);
  if (const auto warning = lost_character_warning(path, pattern.lines)) message(*warning, "Revise", Sign::exclamation);
  message("Fuente Generado como : " + path, "", Sign::exclamation);
}

class PatternWindow : public WindowProcedure {
 public:
  PatternWindow() : WindowProcedure("vask:Modelo") {
    // Activating a row copies its name into the global that the entry field edits and that OGENCLA
    // reads, so a section can be picked or typed.
    list_.on_activate([this] { glo.buscar = *list_.highlighted(); });
  }

 private:
  Window layout() override {
    // OGENCLA reports a refusal by a message and a plain return, so the window closes after a
    // refused run as well.
    const Handler generate = [this] {
      attempt(VASK::OGENCLA);
      close();
    };
    return {"Bucar Modelo de Importación",
            {row({lookup_button("?LookupFile", [this] { list_model(); }), label("Seleccionar Modelo"), progress_bar()}),
             group("Procedimientos Disponibles",
                   {list_.list("?GLO:QTX", {{"", std::identity{}, "@s255"}}).dragging("fromlist1").hide()}),
             entry("Procedimiento a Generar :", {"glo:buscar", glo.buscar}, "@s15")
                 .status("Procedimiento a Generar")
                 .dragging("fromlist1"),
             row({progress_bar(), button("Generar", "?Button3", generate).as(Role::accept).with(Icon::run),
                  cancel_button()})}};
  }

  // These names repeat the ones given in layout(), so a control renamed there has to be renamed
  // here.
  std::vector<std::string> rights_list() const override {
    return {"?LookupFile", "?glo:buscar", "?Cancel", "?Button3"};
  }

  // The choice stays in the global inputfilename, where write_pattern reads it later. A cancelled
  // dialog leaves it empty, and write_pattern then refuses.
  void list_model() {
    inputfilename = choose_file({"Choose a File", {{"Modelo", "tqyv.mdl"}, {"Otros Modelos", "*.mdl"}}}).value_or("");
    if (inputfilename.empty()) message("Seleccione modelo ");
    // Without a chosen file the model isn't read, so a cancelled dialog gives one message and not
    // a second one about an unreadable file.
    const auto model = inputfilename.empty() ? std::nullopt : read_model();
    if (!model) return close();

    const ProgressScope progress;
    sections_.clear();
    for (std::int64_t done = 0; const std::string& line : *model) {
      show_progress(++done, std::ssize(*model));
      // A header that lacks its second "*" gives an empty name and still takes a row in the list.
      if (line.starts_with('*')) sections_.emplace_back(pattern_section_name(line));
    }
    // The list is hidden in layout() and appears only now that it has its names.
    show({"?GLO:QTX"});
  }

  // Must stay declared above list_, which is constructed from it, because members are constructed
  // in order of declaration.
  std::vector<std::string> sections_;
  QueueList<std::string> list_{*this, sections_};
};

}  // namespace

void vask::Modelo() { PatternWindow().call(); }

// A pattern that exists stays until its replacement is complete.
void VASK::OGENCLA() {
  // The checks run before anything is written: a section name, a policy code that can be a file
  // name, consent to replace a file, and a type that has a pattern.
  if (blank(glo.buscar)) return message("Debe seleccionar procedimiento", "", Sign::hand);
  if (const auto refusal = refusal_as_file_name(clip(plt.politica))) {
    return message(concat("El código de la política no sirve como nombre de archivo: ", plt.politica, ' ', *refusal),
                   "", Sign::hand);
  }
  // No separator is added, so pathdll has to end in one: "C:\gen\" and the code ABC give
  // "C:\gen\ABC.cla".
  const std::string path = concat(clip(vord::glo.pathdll), clip(plt.politica), ".cla");
  if (file_exists(path) && !confirm("Existe Fuente Generado - Continua?", "Generacion ")) return;
  if (type_has_pattern()) write_pattern(path, clip(glo.buscar));
}

}  // namespace quor
