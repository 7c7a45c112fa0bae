/*
 * Fills a model section with the data of one sub-program. Plain lines are copied, and marker lines
 * are replaced by generated ones. The source marker does double work: it inserts the source and
 * also scans it, collecting the files, functions and work variables that the declaration markers
 * print later. Those markers must therefore come after the source in the model, while the module
 * markers read the program's module rows and don't depend on the scan.
 */
#include "generator/side_jobs/subprogram_composer.h"

#include "frame/globals.h"
#include "frame/progress.h"
#include "generator/declaration_markers.h"
#include "generator/not_generated.h"
#include "generator/program.h"
#include "platform/suite/wopa.h"

namespace quor {
namespace {

constexpr std::size_t prototype_indent = 8;
constexpr std::size_t sought_name_width = 32;

SourceLines use_counter(std::string_view code) { return {concat(code, "::Used          LONG,EXTERNAL,DLL(dll_mode)")}; }

// Looks for each name as plain text in the whole source, without regard to case or word limits.
// Only the first 32 characters of a name count, and blank names are skipped because an empty text
// is found everywhere.
bool names_any(const SourceLines& source, const std::vector<Wrk>& variables) {
  const std::string text = upper(join(source, "\n"));
  return std::ranges::any_of(variables, [&](const Wrk& variable) {
    const std::string name = upper(clip(left(variable.nombre, sought_name_width)));
    return !name.empty() && contains(text, name);
  });
}

struct Module {
  std::string name;
  bool is_source = false;
  SourceLines procedures;
};

std::vector<Module> grouped_modules(std::string_view program) {
  std::vector<Module> modules;
  for (const Plm& row : modules_of(upper(program))) {
    // Only the previous module is compared, so the rows of one module have to be adjacent: A, A, B
    // gives two modules, but A, B, A gives three.
    if (modules.empty() || !same_name(modules.back().name, row.modulo_))
      modules.push_back({std::string(clip(row.modulo_)), names_sub_module(row)});
    // A row without a process still creates its module, which then has an empty MODULE block in
    // the map.
    if (!blank(row.proceso)) modules.back().procedures.emplace_back(clip(row.proceso));
  }
  return modules;
}

SourceLines map_blocks(std::string_view program) {
  SourceLines lines;
  for (const Module& module : grouped_modules(program)) {
    lines.push_back(concat("         MODULE('", module.name, ".LIB'", ")"));
    for (const std::string& procedure : module.procedures) lines.push_back("           " + procedure);
    lines.emplace_back("         END");
  }
  return lines;
}

SourceLines project_lines(std::string_view program, std::string_view source_folder) {
  SourceLines lines;
  for (const Module& module : grouped_modules(program)) {
    lines.push_back(module.is_source ? concat("#compile ", source_folder, module.name)
                                     : concat("#pragma link(", module.name, ".Lib)"));
  }
  return lines;
}

}  // namespace

SourceLines SubprogramComposer::compose(const Model::Section& section) {
  SourceLines output;
  for (std::int64_t done = 0; const std::string& line : section.lines) {
    show_status();
    show_progress(++done, std::ssize(section.lines));
    if (const auto marked = MarkerLine::parse(line)) {
      // The marker line itself isn't copied. One that holds none of the markers known to
      // expand_markers leaves no line in the output.
      expand_markers(*marked, output);
    } else {
      output.push_back(line);
    }
  }
  return output;
}

void SubprogramComposer::expand_markers(const MarkerLine& line, SourceLines& output) {
  const auto add = [&](const SourceLines& lines) { output.insert(output.end(), lines.begin(), lines.end()); };
  // The tests aren't exclusive: a line with two markers yields the output of both, in the order of
  // these tests and not in the order on the line.
  if (line.holds("@NOMBR@")) add({line.with(subject_.name)});
  if (line.holds("@PATHNOMBRE@")) add({line.with(concat(clip(vord::glo.pathdll), subject_.name))});
  if (line.holds("@INSTRUCCION@")) {
    // Fills usage_ and undeclared_ for the three markers tested next, which would have nothing to
    // declare without it.
    scan_source();
    add(subject_.source);
  }
  if (line.holds("@FUNCIONES@")) add(function_declarations(usage_, prototype_indent));
  if (line.holds("@VARIABLES@")) add(work_variables());
  if (line.holds("@ARCHIVOS@")) add(used_files());
  if (line.holds("@MODULOS@")) add(map_blocks(subject_.name));
  if (line.holds("@MODULOP@")) add(project_lines(subject_.name, subject_.source_folder));
}

void SubprogramComposer::scan_source() {
  FileScanner scanner(scan_rules::plain);
  bool in_code = false;
  for (const std::string& line : subject_.source) {
    show_status();
    const ScannedLine scanned(line);
    for (const FileReference& file : scanner.scan(scanned)) usage_.declare_file(file, dictionary_);
    // Stays true from the first line with " CODE" on, that line included. Files are collected from
    // every line, but functions only from here, so the declarations above aren't searched for
    // them.
    in_code = in_code || contains(scanned.upper, " CODE");
    if (in_code) usage_.declare_functions_in(scanned, dictionary_);
  }
  std::vector<Wrk> variables = read_or_give_up([] { return Wrk::table.rows(Wrk::wrkllave); });
  // One name found in the source is enough to keep the whole list; with none found, nothing is
  // declared.
  if (names_any(subject_.source, variables)) undeclared_ = std::move(variables);
}

SourceLines SubprogramComposer::work_variables() {
  SourceLines lines;
  // The exchange empties the list, so a second variables marker doesn't declare the same variables
  // again.
  for (const Wrk& variable : std::exchange(undeclared_, {}))
    lines.push_back(concat(clip(variable.nombre), "      ", clip(variable.tipo)));
  return lines;
}

SourceLines SubprogramComposer::used_files() {
  // The folder is read anew for each files marker and also stays in the global after the call.
  glo.pthfilinc = leervsv("PthFilInc", "Path de archivo de inclusiones", "Alfanumerica", "");
  return file_declarations(usage_, dictionary_, glo.pthfilinc, use_counter);
}

void SubprogramComposer::show_status() const {
  // The time counts from the construction of the composer, as start_ is set there.
  vord::glo.string = concat("Generando ", "Procedimiento : ", time_since(start_));
}

}  // namespace quor
