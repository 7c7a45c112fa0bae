/*
 * Expands a macro line into source lines, appended to the output. A name leads either to a
 * built-in expansion, which writes lines from the usage and the policy's modules, or to a section
 * of the user model, which is copied line by line and may call further macros. Copied lines are
 * also scanned for file references, so the usage grows during expansion and later macros see the
 * files found before them. Cycles, deep nesting and too many lines end the run with RunawayMacro.
 */
#include "generator/macro_expander.h"

#include <ranges>

#include "frame/progress.h"
#include "generator/program.h"
#include "platform/suite/host_values.h"

namespace quor {
namespace {

constexpr std::size_t counter_width = 13;

// Far beyond any real model. Forty sections that each call the next one twice would fill the memory.
constexpr int deepest_nesting = 200;
constexpr int most_lines = most_expanded_lines;

RunawayMacro cycle_of(const std::vector<std::string>& names) {
  return RunawayMacro{"Ciclo de macros: " + join(names, " > ")};
}

std::string use_counter(const UsedFile& file) { return padded(file.lblfil + "::Used", counter_width); }

// Up to and including its first "(".
std::string_view section_label(const FieldFunction& function) {
  // "Edit(Long)" gives "Edit(". Without a bracket the length passes the end and substr returns the
  // whole label.
  const std::string_view label = clip(function.lblfnc);
  return label.substr(0, std::min(label.find('('), label.size()) + 1);
}

}  // namespace

void MacroExpander::expand(std::string_view line) {
  // A line that is no macro is ignored here, not copied; copy writes plain lines itself.
  const auto name = macro_name(line);
  if (!name) return;
  if (depth_ == 0) outermost_ = *name;
  if (++depth_ > deepest_nesting)
    throw RunawayMacro(concat("La macro ", outermost_, " anida más de ", deepest_nesting, " niveles"));
  count_line();
  // The column counts from 1: three blanks before the "%" give column 4.
  expand_named(*name, {.column = length(line.substr(0, line.find('%'))) + 1});
  --depth_;
}

// Macro lines count too: those that give nothing still take time.
void MacroExpander::count_line() {
  if (++lines_handled_ > most_lines)
    throw RunawayMacro(concat("Con la macro ", outermost_, " se expanden más de ", most_lines, " líneas"));
}

void MacroExpander::expand_named(const std::string& name, Call call) {
  static constexpr std::pair<std::string_view, void (MacroExpander::*)(Call&)> built_in[] = {
      {"DefFlagFile", &MacroExpander::define_flags},  {"InitFlagFile", &MacroExpander::clear_flags},
      {"CallUsrFnc", &MacroExpander::call_functions}, {"DefUsrFnc", &MacroExpander::define_functions},
      {"CallFileUsed", &MacroExpander::call_files},   {"DefFileUsed", &MacroExpander::define_files},
      {"OpenFileUsed", &MacroExpander::open_files},   {"CloseFileUsed", &MacroExpander::close_files},
      {"CallModule", &MacroExpander::call_modules},   {"CodeModule", &MacroExpander::copy_modules},
      {"SinCodigo", &MacroExpander::omit_module},
  };
  // Built-in names are tried first, so a user section of the same name is not reached from here. A
  // name known to neither gives no lines.
  for (const auto& [known, expansion] : built_in) {
    if (same_name(known, name)) return (this->*expansion)(call);
  }
  if (const Model::Section* section = context_.user_model.find(name)) copy(*section, name, call);
}

void MacroExpander::define_flags(Call& /*call*/) {
  for (const UsedFile& file : std::views::values(context_.usage.tfu))
    emit(0, padded("Leyo" + file.lblfil, 20) + "Byte");
}

void MacroExpander::clear_flags(Call& call) {
  for (const UsedFile& file : std::views::values(context_.usage.tfu)) {
    // The indentation is part of the padded text, so the width of 15 includes it and emit adds
    // none.
    emit(0, padded(concat(std::string(call.column - 1, ' '), "Leyo", file.lblfil), 15) + "= False");
  }
}

void MacroExpander::open_files(Call& call) {
  for (const UsedFile& file : std::views::values(context_.usage.tfu)) {
    // The generated code counts users of each file. The first finds 0 and opens it; a second only
    // raises the count from 1 to 2.
    emit(call.column, concat("If ", file.lblfil, "::Used = 0"));
    emit(call.column + 3, concat("CheckOpen(", file.lblfil, ", 1)"));
    emit(call.column, "End");
    emit(call.column, use_counter(file) + "+= 1");
    emit(call.column, concat("Bind(", file.lblfil, ":Record)"));
  }
}

void MacroExpander::close_files(Call& call) {
  for (const UsedFile& file : std::views::values(context_.usage.tfu)) {
    // The count drops before the test, so of two users the first leaves 1 and the file open, and
    // the second reaches 0 and closes it.
    emit(call.column, use_counter(file) + "-= 1");
    emit(call.column, concat("If ", file.lblfil, "::Used = 0"));
    emit(call.column + 3, concat("Close(", file.lblfil, ")"));
    emit(call.column, "End");
    emit(call.column, concat("Unbind(", file.lblfil, ":Record)"));
  }
}

void MacroExpander::call_files(Call& call) {
  for (const UsedFile& file : std::views::values(context_.usage.tfu)) {
    // define_files also copies routines for files marked only by dfnfnc; those get no branch here.
    if (!file.relfil) continue;
    emit(call.column, concat("Of Upper('", file.lblfil, "')"));
    emit(call.column + 3, "Do Relacion" + file.lblfil);
    emit(call.column + 3, R"(Arc:Record = Clip(Arc:Record) & '"' & Clip(Frase) & '"')");
    emit(call.column + 3, "NroDat    += 1");
  }
}

// A routine may call for those of further files, so the search starts anew after each.
void MacroExpander::define_files(Call& call) {
  const auto is_pending = [](const UsedFile& file) { return (file.relfil || file.dfnfnc) && !file.mdlbsc; };
  const auto files = std::views::values(context_.usage.tfu);
  // Each routine is copied only once, so no cycle passes through here.
  std::vector<std::string> callers = std::exchange(open_sections_, {});
  for (auto next = files.begin(); (next = std::ranges::find_if(files, is_pending)) != files.end();) {
    UsedFile& file = *next;
    // Marked before the copy, because the copied section may itself lead back to this method, and
    // because a file without a section would otherwise stay pending and the loop would not end.
    file.mdlbsc = true;
    copy_by_prefix("DefnFileUsed" + file.lblfil, call);
  }
  // An enclosing copy still has to pop its own name, so the list must be put back before returning
  // to it.
  open_sections_ = std::move(callers);
}

void MacroExpander::define_functions(Call& call) {
  for (const FieldFunction& function : std::views::values(context_.usage.tfn)) {
    const std::string_view label = section_label(function);
    // A missing section does not stop the expansion: the message is written among the source
    // lines.
    if (!copy_by_prefix(concat("Defn", label), call)) emit(12, concat("No se encontró el Modelo de ", label));
  }
}

void MacroExpander::call_functions(Call& call) {
  for (const FieldFunction& function : std::views::values(context_.usage.tfn)) {
    const std::string_view label = section_label(function);
    if (copy_by_prefix(concat("Call", label), call)) continue;
    emit(10, concat("No se encontró el Modelo de llamado para ", label, " definida en el campo ", function.dsccmp));
  }
}

void MacroExpander::call_modules(Call& call) {
  for (const Plm& module : modules_of(context_.policy)) {
    const std::string process = upper(clip(module.proceso));
    emit(call.column + 4, concat("Of '", process, "'"));
    emit(call.column + 7, process);
  }
}

void MacroExpander::copy_modules(Call& /*call*/) {
  for (const Plm& module : modules_of(context_.policy)) {
    // Built-in expansions are not entered in open_sections_, so copy could not see this cycle;
    // without the test it would run on until the nesting limit.
    if (same_name(module.proceso, "CodeModule")) throw cycle_of({"CODEMODULE", "CODEMODULE"});
    // Going through expand lets a module name a built-in macro as well as a user section, and
    // applies the same limits.
    if (!blank(module.proceso)) expand(concat('%', clip(module.proceso), '%'));
  }
}

void MacroExpander::omit_module(Call& /*call*/) { without_code_ = true; }

// The result only tells whether a section was found, so that callers can write their own message.
// The name searched for, not the section's header, is what the cycle check sees.
bool MacroExpander::copy_by_prefix(std::string_view name, Call& call) {
  const Model::Section* const section = context_.user_model.find_by_prefix(name);
  if (section != nullptr) copy(*section, upper(name), call);
  return section != nullptr;
}

void MacroExpander::copy(const Model::Section& section, std::string_view name, Call& call) {
  open_sections_.emplace_back(name);
  // The name is added before the check so that the message shows the whole loop: A calling B
  // calling A gives A, B, A, whose first A is not the last entry, and the error reads "A > B > A".
  const auto first_visit = std::ranges::find(open_sections_, name);
  if (first_visit != open_sections_.end() - 1) throw cycle_of({first_visit, open_sections_.end()});

  vord::glo.string = concat("Buscando macro ", section.header);
  show_progress(1, 1);
  if (context_.poll) context_.poll();

  for (const std::string& line : section.lines) {
    // A line that names the section being copied is written out as plain text, not expanded. Other
    // macro lines are counted by expand, hence the jump past count_line.
    if (const auto inner = macro_name(line); inner && *inner != name) {
      expand(line);
      continue;
    }
    count_line();
    output_.push_back(line);
    scanned_.assign(line);
    // The scanner belongs to the call: sections copied for one built-in macro share it, while a
    // nested macro line starts with its own.
    for (const FileReference& file : call.scanner.scan(scanned_)) {
      if (context_.usage.use_file(file, context_.dictionary)) context_.usage.declare_file(file, context_.dictionary);
    }
  }
  open_sections_.pop_back();
}

void MacroExpander::emit(std::size_t indent, std::string_view text) {
  count_line();
  // The cut to the source width comes before the clip, so blanks left at the cut go too. Lines
  // copied from a section are not cut.
  output_.emplace_back(clip(left(std::string(indent, ' ').append(text), line_width::source)));
}

}  // namespace quor
