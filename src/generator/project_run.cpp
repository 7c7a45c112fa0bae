#include "generator/project_run.h"

#include <cerrno>

#include "frame/generated_file.h"
#include "frame/globals.h"
#include "frame/process_log.h"
#include "generator/program.h"
#include "platform/database/view.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/temporary_file.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

constexpr std::string_view stream_writer = "VAsk:WdwPry";  // the project run, the one writer of the stream project
constexpr std::string_view generated_types[] = {"DOCUMENTO", "POLITICA", "IMPORTACION", "EXPORTACION"};

constexpr std::size_t code_column_width = decltype(Plt::politica)::width;

std::string as_stored(std::string_view code) { return std::string(clip(left(code, code_column_width))); }

bool is_generated(const Plt& policy) { return std::ranges::count(generated_types, upper(trim(policy.tipo))) > 0; }

std::set<std::string> sub_module_policies() {
  std::set<std::string> codes;
  for (const Plm& module : Plm::table.rows(Plm::plmllave)) {
    if (names_sub_module(module)) codes.insert(upper(clip(module.proceso)));
  }
  return codes;
}

// A library folder with a drive is where the development environment looks for the projects.
std::string stream_entry(std::string_view program) {
  const std::string_view libraries = clip(vord::glo.pathdll);
  return lower(concat(contains(libraries, ":") ? libraries : "", program, ".prj"));
}

// The workspace comes before the PATH.
std::string program_path(std::string_view name) {
  return native_path(folder_of(name).empty() && file_exists(name) ? concat(".\\", name) : std::string(name));
}

}  // namespace

std::string_view run_mode(const ProjectOptions& options) {
  if (options.prcglb) return "G";
  return same_name(glo.pltini, glo.pltfnl) ? "U" : "R";
}

bool ProjectRun::process_policies() {
  qpm_ = sub_module_policies();
  const std::int64_t total = std::max<std::int64_t>(Plt::table.count(), 1);
  const std::vector<std::string> chosen = chosen_codes();
  std::int64_t read = 0;
  const auto next_to_generate = [&, at = chosen.begin()]() mutable -> std::optional<Plt> {
    while (at != chosen.end()) {
      const std::string& code = *at++;
      if (as_stored(code) != code) {
        log_for(code, concat(" No se genera: el código pasa de ", code_column_width, " caracteres, y se leería como ",
                             as_stored(code)));
        continue;
      }
      auto policy = Plt::table.find(Plt::pltllave, {as_stored(code)});
      if (!policy) continue;  // deleted meanwhile
      progress_.dscpry = policy->descripcion;
      store(progress_.regpry, ++read * 100 / total);
      WindowManager::redisplay();
      if (take_in(*policy) && options_.genpry && is_generated(*policy)) return policy;
    }
    return std::nullopt;
  };
  std::optional<SourceGenerator::PolicyRange> range;
  if (mode_ != "G") range = {std::string(clip(glo.pltini)), std::string(clip(glo.pltfnl))};
  const bool whole = generator_.generate(next_to_generate, range);
  // The project of a namesake is another policy's.
  for (const std::string& program : generator_.refused()) {
    qcm_.erase(stream_entry(program));
    if (same_name(program, last_program_)) last_program_.clear();
  }
  return whole && (mode_ == "U" ? !last_program_.empty() : read > 0);
}

// Only the codes: the instruction texts of all the policies would be a lot to hold at once. The range is the one
// that the list of policies shows, in its order. The codes are read whole: a code that another program stored longer
// than its column would be read as another's.
std::vector<std::string> ProjectRun::chosen_codes() const {
  const Condition range =
      mode_ == "G" ? Condition{} : column_sorts_between(Plt::table, "POLITICA", clip(glo.pltini), clip(glo.pltfnl));
  const Result found =
      run_sql(concat("SELECT POLITICA FROM PLT", range.text.empty() ? "" : " WHERE ", range.text, " ORDER BY ",
                     join(Plt::table.sort_keys(std::vector<std::string>{"POLITICA"}), ", ")),
              range.parameters);
  std::vector<std::string> codes;
  for (const Values& row : found.rows) codes.emplace_back(clip(row[0].text()));
  return codes;
}

// Notes the policy's project for the compilation. False for a policy that has no program of its own.
bool ProjectRun::take_in(const Plt& policy) {
  const std::string_view code = clip(policy.politica);
  if (!names_files(policy)) return false;
  last_program_ = program_code(code);
  if (qpm_.contains(upper(code))) return false;
  if (blank(policy.instruccion)) {
    if (mode_ != "G") log_for(code, " Programa Fuente NO Existe ");
    return false;
  }
  if (policy.t32 == 1) {
    log_line(concat(" La politica ", code, " NO se compila"));
    last_program_.clear();
    return false;
  }
  qcm_.insert(stream_entry(last_program_));
  return true;
}

void ProjectRun::compile() const {
  vord::glo.string = "Compilando";
  WindowManager::redisplay();
  try {
    start_environment(mode_ == "U" ? concat(clip(options_.generator.pthsrcgen), last_program_, ".PRJ")
                                   : write_stream_project());
  } catch (const FileError& error) {
    log_line(" No se pudo iniciar la compilación. " + error.describe());
  }
}

std::string ProjectRun::write_stream_project() const {
  std::string path = concat(clip(options_.generator.pthsrcgen), "Stream.Prj");
  SourceLines lines;
  for (const std::string& project : qcm_) lines.push_back(concat("#include \"", project, '"'));
  status_to_replace(native_path(path));  // tells what stands there when it is no file of the account's
  if (other_writer(path, stream_writer, lines)) throw FileError(path, EEXIST);
  write_lines(path, lines);
  remember_writer(path, stream_writer);
  return path;
}

void ProjectRun::start_environment(const std::string& project) const {
  const std::string_view program = clip(options_.clarion);
  if (mode_ == "U" && options_.debug != 0) {
    log_line(concat("1. Variable clarion ", program, " programa a ejecutar ", program, " /M ", project));
  }
  start_program({.arguments = {program_path(program), "/M", native_path(project)}});
}

}  // namespace quor
