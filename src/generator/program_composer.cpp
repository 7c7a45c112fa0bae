/*
 * Turns each policy of a program into a module, then writes the files of the whole program, all in
 * memory. For each policy, expand_instruction fills qtx_ with its expanded code, and compose_file
 * copies a section of the generation model, replacing its marker lines. Placing that code through
 * instruction() also notes the files, functions and local procedures it uses in usage_, the
 * dictionary and program_. The program's own files draw on these notes, so they come last.
 */
#include "generator/program_composer.h"

#include "frame/globals.h"
#include "frame/progress.h"
#include "generator/declaration_markers.h"
#include "generator/instruction_text.h"
#include "generator/macro_expander.h"
#include "generator/project_markers.h"
#include "platform/suite/wopa.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

constexpr std::size_t process_width = 250;
constexpr std::size_t prototype_indent = 10;
constexpr std::string_view mail_include = R"(D:\DEVCW55\VELKOT\WInapi\HovMapiV.inc)";

SourceLines mail_variables() { return {concat("             Include(", fnsqlfmt(mail_include), ")")}; }

SourceLines mail_library() {
  return {concat("             MODULE(", fnsqlfmt("mapi32.DLL"), ")"),
          "                   MAPISendMail(ULONG,ULONG,*GROUP,ULONG,ULONG),ULONG,RAW,PASCAL", "             END"};
}

// The record holds only the first part of a longer program that another tool stored.
void log_if_instruction_cut(const Plt& policy, std::string_view program) {
  constexpr std::size_t width = decltype(Plt::instruccion)::width;
  if (policy.instruccion.str().size() < width) return;  // fewer bytes than characters fit
  // The database has to tell, since a record filled exactly to its width may or may not have been
  // cut.
  const Result stored = run_sql("SELECT LENGTH(INSTRUCCION) FROM PLT WHERE POLITICA = ?", {policy.politica});
  if (!stored.rows.empty() && stored.rows[0][0].integer() > std::int64_t{width}) {
    log_for(program, concat(" La instrucción de ", policy.politica, " se cortó a ", width, " caracteres"));
  }
}

}  // namespace

void ProgramComposer::compose() {
  const std::vector<ProgramProcedure> policies = program_.qtm;  // composing adds to the queue, and may sort it
  for (const ProgramProcedure& procedure : policies) {
    show_progress(procedure.indice, std::ssize(policies));
    compose_procedure(procedure);
  }
  // By now the modules have left their notes, and procedure_ and qtx_ still belong to the last
  // procedure that reached expansion.
  compose_program_files();
}

void ProgramComposer::compose_procedure(const ProgramProcedure& procedure) {
  const auto policy = Plt::table.find(Plt::pltllave, {procedure.proceso});
  if (!policy) {
    // The policy is skipped with a log line, and the rest of the program goes on.
    return log_for(program_.code, concat(" No se localizó la política ", padded(procedure.proceso, process_width),
                                         " Error de Política"));
  }
  context_.progress.pcttext = "Tomar PoLiTica ";
  log_if_instruction_cut(*policy, program_.code);
  // This finds the macro in the policy's own text and saves the expansion. One that comes out of a
  // section of the user model shows only in the result of expand_instruction.
  if (contains_any_case(policy->instruccion, "%SinCodigo%")) return omit_module(procedure.indice);

  const std::string title = concat(procedure.proceso, ' ', clip(policy->descripcion));
  context_.progress.pcttext = "Generando fuente de " + title;
  // Set before the expansion, because the log lines, the markers and the local procedures all
  // refer to it.
  procedure_ = procedure;
  choose_user_model(policy->usermdl);
  vord::glo.string = "Leyendo Fuente de " + title;
  if (!expand_instruction(*policy)) return omit_module(procedure.indice);
  compose_file("*SUBMODULO", program_.module_name(procedure.indice) + ".clw", "Procedimiento " + title);
}

// A policy that names none goes on with that of the procedure before it.
void ProgramComposer::choose_user_model(std::string_view name) {
  if (blank(name) || clip(name) == user_model_name_) return;
  // The name is kept even if the load fails, so further policies that name the same model don't
  // bring up the stop box again.
  user_model_name_ = clip(name);
  user_model_ = &context_.models.user_model(name, program_.code, context_.progress);
}

// False when the expansion asks for no module.
bool ProgramComposer::expand_instruction(const Plt& policy) {
  static const Model no_model;
  qtx_.clear();
  // A new expander for each policy, so that without_code() speaks of this one alone. Until a
  // policy has named a user model, an empty one stands in.
  MacroExpander expander({user_model_ != nullptr ? *user_model_ : no_model, context_.dictionary, usage_,
                          policy.politica.str(), context_.progress.poll},
                         qtx_);
  context_.progress.pcttext = "Generar MDL de PLT";
  for (std::size_t number = 0; const std::string_view whole : instruction_lines(policy.instruccion)) {
    ++number;
    context_.progress.poll();
    const std::string_view kept = left(whole, line_width::source);
    // Trailing blanks don't count as lost text, so only a line whose visible part is cut gets
    // logged.
    if (kept.size() < clip(whole).size()) log_cut_line(program_.code, procedure_.proceso, number, line_width::source);
    // The lines that a macro gives don't pass here; instruction() applies the same step to each
    // line of qtx_.
    std::string line = with_direct_call(kept);
    if (macro_name(line)) {
      expander.expand(line);
    } else {
      qtx_.push_back(std::move(line));
    }
  }
  return !expander.without_code();
}

void ProgramComposer::omit_module(int indice) {
  // The first entry with this number is the policy itself, both before and after sorting, as its
  // local procedures come behind it. One is sure to exist, because the number came from this
  // queue.
  std::ranges::find(program_.qtm, indice, &ProgramProcedure::indice)->sinclw = true;
}

void ProgramComposer::compose_program_files() {
  const std::string bits = context_.settings.win32 != 0 ? "32" : "";
  // With win32 set, the project and export sections are "PrjMulFnc32" and "ExpMulFnc32", while the
  // file names stay the same.
  const std::string exports = "*ExpMulFnc" + bits;
  compose_file("*PrgMulFnc", program_.code + ".Clw", "Programa General : " + elapsed());
  compose_file("*PrjMulFnc" + bits, program_.code + ".Prj", "Proyecto : " + elapsed());
  compose_file(exports, program_.code + ".Exp", concat("Export : ", exports, ' ', elapsed()));
  compose_file("*StdMulFnc", program_.functions_name() + ".Clw", "Standard Function : " + elapsed());
}

void ProgramComposer::compose_file(std::string_view section_name, std::string_view file_name, std::string_view status) {
  // The path setting must end in its own separator, as none is added here.
  ComposedFile file{concat(clip(context_.settings.pthsrcgen), file_name)};
  set_status(status);
  // Model::find wants the name without its star: "*SUBMODULO" is looked up as "SUBMODULO".
  const Model::Section* const section = context_.generation_model.find(section_name.substr(1));
  if (section == nullptr) {
    // The file is left out, and the other files are still composed.
    return log_for(program_.code,
                   concat(" vask:genclwplm Error buscando el modelo de ", section_name, " ARCHIVO ", file.path));
  }
  context_.progress.pcttext = concat("Analiza MDL ", procedure_.proceso, ' ', status_);
  std::size_t from_markers = 0;
  for (std::int64_t done = 0; const std::string& line : section->lines) {
    context_.progress.poll();
    show_progress(++done, std::ssize(section->lines));
    if (const auto marked = MarkerLine::parse(line)) {
      const std::size_t before = file.lines.size();
      expand_markers(*marked, file.lines);
      from_markers += file.lines.size() - before;
      // Only lines that markers give are counted, not those copied from the model. Exactly 250,000
      // still pass, and the check comes after each marker line.
      if (from_markers > most_expanded_lines) {
        throw NotGenerated(concat("Con los marcadores de ", section_name.substr(1), " se expanden más de ",
                                  most_expanded_lines, " líneas"));
      }
    } else {
      file.lines.push_back(line);
    }
  }
  context_.progress.poll();  // a cancel that came while the last line was expanded keeps this file out too
  // Files are added only when whole, so an exception on the way leaves files() with complete ones
  // alone.
  files_.push_back(std::move(file));
}

// The tests are independent: a line with several known markers gives the output of each, in the
// order below, and a line with none gives nothing. The same goes for the mail markers when the
// program sends no mail.
void ProgramComposer::expand_markers(const MarkerLine& line, SourceLines& output) {
  const auto one = [&](std::string text) { output.push_back(std::move(text)); };
  const auto all = [&](SourceLines lines) {
    output.insert(output.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  };
  const GeneratorSettings& settings = context_.settings;

  // The "32" goes at the end of the line, not after the value: "-- @SYSTEM@" with PRIMA gives "--
  // PRIMA32", but "(@SYSTEM@)" gives "(PRIMA)32".
  if (line.holds("@SYSTEM@")) one(concat(clip(line.with(procedure_.proceso)), settings.win32 != 0 ? "32" : ""));
  if (program_.sends_mail) {
    if (line.holds("@HOVMAPIVARIABLES@")) all(mail_variables());
    if (line.holds("@MAPI32LIB@")) all(mail_library());
    if (line.holds("@MAPI32PRAGMA@")) one("#pragma link(MAPI32.lib)");
  }
  if (line.holds("@NOMBR@")) one(line.with(upper(procedure_.proceso)));
  if (line.holds("@PATHMODULO@")) one(line.with(concat(clip(settings.pthsrcgen), program_.code)));
  if (line.holds("@MODULO@")) one(line.with(upper(program_.code)));
  if (line.holds("@PRJMULFNC@")) all(procedure_lines(program_, line));
  if (line.holds("@EXPMULFNC@")) all(export_lines(program_, line));
  if (line.holds("@INSTRUCCION@")) all(instruction());
  if (line.holds("@FUNCIONES@")) all(function_declarations(usage_, prototype_indent));
  if (line.holds("@VARIABLES@")) all(variable_declarations(context_.dictionary));
  if (line.holds("@ARCHIVOS@")) all(used_files());
  if (line.holds("@MODULOS@")) {
    // The queue stays sorted for whatever is composed afterwards.
    program_.sort_by_module();
    all(module_blocks(program_));
  }
  if (line.holds("@MODULOP@")) all(compile_and_link_lines(program_));
}

// The procedure's expanded lines. What they declare and use is noted for the program's files.
SourceLines ProgramComposer::instruction() {
  const std::string_view status = status_;
  // Renews the time in the status: what follows the first colon is replaced, so "Proyecto : "
  // keeps its text and gets the time as of now. A status without a colon gets " : " and the time
  // added.
  set_status(concat(status.substr(0, status.find(':')), contains(status, ":") ? ": " : " : ", elapsed()));

  SourceLines lines;
  lines.reserve(qtx_.size());
  FileScanner scanner(scan_rules::module_output);
  ScannedLine scanned;
  bool in_code = false;
  for (const std::string& expanded : qtx_) {
    std::string& line = lines.emplace_back(with_direct_call(expanded));
    show_progress(std::ssize(lines), std::ssize(qtx_));
    scanned.assign(line);
    if (auto local = local_procedure(scanned)) {
      // procedure_ lends the local procedure its module number, which later sorts it under this
      // policy.
      program_.add_local_procedure(local->prototype, procedure_);
      line = std::move(local->heading);
      // `scanned` still describes the old text, and the searches below must see the heading
      // instead.
      scanned.assign(line);
    }
    for (const FileReference& file : scanner.scan(scanned)) usage_.declare_file(file, context_.dictionary);
    // Once the code has started it stays so. Functions are looked for from that line on, files in
    // every line.
    in_code = in_code || starts_code(scanned);
    if (in_code) usage_.declare_functions_in(scanned, context_.dictionary);
  }
  // This only reports: the lines are still returned and the module is composed.
  if (!in_code) stop(concat("Error : La politica No tiene Una Instruccion Code  Revise la Politica ", status_));
  return lines;
}

SourceLines ProgramComposer::used_files() {
  glo.pthfilinc = leervsv("PthFilInc", "Path de Archivo de inclusiones", "Alfanumerica", "");
  return file_declarations(usage_, context_.dictionary, glo.pthfilinc, manager_declarations);
}

void ProgramComposer::set_status(std::string_view status) {
  status_ = status;
  vord::glo.string = concat("Generando ", status_);
}

std::string ProgramComposer::elapsed() const { return time_since(start_); }

}  // namespace quor
