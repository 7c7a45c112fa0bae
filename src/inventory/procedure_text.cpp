/*
 * Parses the two kinds of text that the search reads. For export files, exporting_application()
 * gives the application and exported_name() uses it to leave out that application's start and stop
 * entries. For sources, ModuleHead is fed lines from the top until take() gives false; its helpers
 * fill in one procedure and count their findings, and that count decides when to stop.
 */
#include "inventory/procedure_text.h"

namespace quor {
namespace {

// The quote that closes the text opened at `opening`, in which a doubled quote is one.
std::size_t closing_quote(std::string_view line, std::size_t opening) {
  if (!line.substr(opening).starts_with('\'')) return nowhere;
  // For 'O''K' with `opening` at 0, the quote at 2 is doubled, so the search resumes at 4 and
  // gives 5. Text that is never closed gives `nowhere`.
  std::size_t at = line.find('\'', opening + 1);
  while (at != nowhere && line.substr(at).starts_with("''")) at = line.find('\'', at + 2);
  return at;
}

}  // namespace

std::string exporting_application(std::string_view file_name) {
  const std::string name = upper(clip(file_name));
  const std::size_t extension = name.find(".EXP");
  return std::string(clip(extension != nowhere ? name.substr(0, extension) : left(name, length(name) - 1)));
}

std::optional<std::string> exported_name(std::string_view line, std::string_view application) {
  const std::size_t decoration = line.find('@');
  if (decoration == nowhere) return std::nullopt;
  const std::string_view named = line.substr(0, decoration);
  // "  Lista@F" gives LISTA. When only blanks stand before the sign, the min keeps substr() in
  // range and the name comes out empty.
  std::string name = upper(clip(named.substr(std::min(named.find_first_not_of(" \t"), named.size()))));
  if (name.empty() || name == concat(application, ":INIT") || name == concat(application, ":KILL")) return std::nullopt;
  return name;
}

bool ModuleHead::take(std::string_view text) {
  const std::string capitals = upper(clip(text));
  const SourceLine line{clip(text), capitals};
  if (std::exchange(at_start_, false) && begins_main_program(line)) return false;
  // This has to precede the test for PROCEDURE below, which would otherwise take a declaration
  // with parameters for the module's own header.
  if (line.has("INCLUDE(") || line.has("PROCEDURE(") || text.starts_with('!')) return true;
  if (capitals.starts_with("  CODE") || capitals == "CODE") {
    take_code_line();
    return false;
  }

  const bool needs_window = origin_ == Origin::programs;
  // Programs need application, name and window; libraries need only the first two, since
  // take_header() describes them itself.
  if (findings_ >= (needs_window ? 3 : 2)) return false;
  if (line.has("MEMBER(")) take_member(line);
  if (line.has("PROCEDURE")) take_header(line);
  if (line.has("WINDOW(") && needs_window) take_window(line);
  return true;
}

void ModuleHead::take_code_line() {
  // A description found earlier is kept. Without a name none is made up, so the procedure stays
  // incomplete.
  if (!procedure_.description.empty()) return;
  if (procedure_.name.empty()) return trace_("NO ENCONTRO PROCEDIMIENTO PARA InputFileName ", path_);
  procedure_.description = described_as("Creado Automatico ");
}

void ModuleHead::take_member(const SourceLine& line) {
  procedure_.app = member_program(line, origin_);
  // The count goes up inside the arguments of the trace call, here and in the two methods below.
  // Removing such a call would also change when take() stops.
  trace_("QINPUT:APP ", procedure_.app, " encontrobsc# ", ++findings_);
}

void ModuleHead::take_header(const SourceLine& line) {
  procedure_.name = line.before(line.find("PROCEDURE")).capitals;
  if (origin_ == Origin::libraries) procedure_.description = "Politica " + procedure_.name;
  trace_("QINPUT:PROCEDIMIENTO ", procedure_.name, " encontrobsc# ", ++findings_);
}

void ModuleHead::take_window(const SourceLine& line) {
  if (line.has("GENERANDO REPORTE ...") || line.has("GENERANDO REPORTES...")) {
    procedure_.description = described_as("Reporte ");
  } else {
    const std::size_t opening = line.find("WINDOW(") + length("WINDOW(");
    const std::size_t closing = closing_quote(line.written, opening);
    // Both quotes are left out: with `opening` at 0 and `closing` at 5, the 4 characters O''K
    // remain, and the doubled quote then becomes one.
    const std::string_view title = closing == nowhere ? "" : line.written.substr(opening + 1, closing - opening - 1);
    procedure_.description = replace_all(clip(title), "''", "'");
    trace_(" Pscini$ ", line.column(opening) + 1, " PscFnl$ ", line.column(line.find(")", closing)), " Int:Line ",
           line.written);
    trace_("QINPUT:dscProcedimiento ", procedure_.description);
  }
  trace_("QINPUT:dscProcedimiento ", procedure_.description, " encontrobsc# ", ++findings_);
}

std::string ModuleHead::described_as(std::string_view kind) const {
  return concat(kind, procedure_.app, " Procedimiento ", procedure_.name);
}

}  // namespace quor
