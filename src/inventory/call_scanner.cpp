/*
 * Finds the calls in source modules that name a variable, and makes a row of each variable. For
 * each file, scan() looks for the procedure header, joins a call's continued lines into one
 * statement, splits its arguments and passes them to proceso_qwrk. The rows gather over all the
 * files scanned, while each module's list gets only the rows that it was the first to add. The
 * search runs on capitals, and the texts are taken from the line as written.
 */
#include "inventory/call_scanner.h"

#include "platform/suite/wopa.h"

namespace quor {
namespace {

constexpr VariableFunction concept_variable{"VarCptGen", "VARCPTGEN", "FUNCTION(STRING", 3, false};
constexpr VariableFunction system_variable{"LeerVSV", "LEERVSV", "LEERVSV(STRING", 0, true};

// The types differ in name but share two functions, so a change to one of those affects both of
// its types.
constexpr CallType call_types[] = {
    {"VarCptGen", "VarCptGenDatos", concept_variable},
    {"VarCptGenDll", "VarCptGenDatosDll", concept_variable},
    {"Variables", "VariablesDatos", system_variable},
    {"VariablesDll", "VariablesDatosDll", system_variable},
};

constexpr std::size_t widest_argument_list = 250;
constexpr std::size_t widest_statement = 1000;  // of lines run together
constexpr std::size_t most_arguments = 30;
constexpr std::size_t description_argument = 2;
constexpr std::size_t default_argument = 4;

// Where the word that makes the line a procedure's header stands.
std::size_t header_keyword(const SourceLine& line, Origin origin) {
  // The widest comes first, since the shorter ones also occur inside it. In "Main  PROCEDURE  "
  // the first is found at 4, where the second would give 5.
  static constexpr std::string_view of_programs[] = {"  PROCEDURE  ", " PROCEDURE  ", " PROCEDURE"};
  static constexpr std::string_view of_libraries[] = {" PROCEDURE", "PROCEDURE"};
  using Keywords = std::span<const std::string_view>;
  for (const std::string_view keyword : origin == Origin::programs ? Keywords(of_programs) : Keywords(of_libraries)) {
    if (line.has(keyword)) return line.find(keyword);
  }
  return nowhere;
}

// From the first "(" after `call` to the ")" that closes it, or else to the line's last one. Empty without both.
std::string_view argument_list(const SourceLine& line, std::size_t call) {
  const std::size_t opening = line.find("(", call);
  if (line.find(")", opening) == nowhere) return {};
  const std::string_view rest = line.written.substr(opening);
  // Quoted text is blotted out first, so that a parenthesis inside a literal doesn't count. For
  // "('A',f(1)) + (2)" the closing one is at 9 and the list is "('A',f(1))".
  const std::size_t closing = std::min(1 + balanced_size(with_quotes_filled(rest.substr(1))), rest.rfind(')'));
  return left(rest.substr(0, closing + 1), widest_argument_list);
}

// The text without the comment that may end it.
std::string_view code_of(std::string_view text) { return clip(text.substr(0, with_quotes_filled(text).find('!'))); }

}  // namespace

std::string VariableFunction::variable_in(const SourceLine& line) const {
  const std::size_t call = line.find(capitals);
  // A declaration of the function holds its name too, but is no call.
  if (call == nowhere || line.has(declaration)) return {};
  const std::vector<std::string> arguments = o_buscagr(line.written.substr(call));
  return naming_argument < arguments.size() ? quita_comillas(arguments[naming_argument]) : "";
}

// A line whose code ends in "|" goes on in the next. "LeerVSV('A', |" and "  'B')" become
// "LeerVSV('A',  'B')", with a blank in place of the bar. The last line is added with its comment,
// if it has one. If the lines run out after a bar, the statement is what was joined so far.
Statement whole_statement(std::span<const SourceLine> lines) {
  std::string statement;
  for (const SourceLine& line : lines) {
    const std::string_view text = statement.empty() ? line.written : trim(line.written);
    const std::string_view code = code_of(text);
    // The size is tested before adding, so the result can be longer than widest_statement by the
    // lines added last.
    if (!code.ends_with('|') || statement.size() > widest_statement) {
      statement += text;
      break;
    }
    statement += code;
    statement.back() = ' ';
  }
  std::string capitals = upper(statement);
  return {std::move(statement), std::move(capitals)};
}

// Null for an unknown type. Otherwise it points into the static table, so nobody has to free it.
const CallType* call_type(std::string_view type) {
  const auto* found =
      std::ranges::find_if(call_types, [&](const CallType& kind) { return same_name(kind.name, type); });
  return found == std::end(call_types) ? nullptr : found;
}

void CallScanner::scan(const std::string& file, std::span<const SourceLine> lines) {
  if (kind_ == nullptr) return trace_(" NO ENCONTRADO ", upper(type_));
  Module module{{file}};
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const SourceLine& line = lines[at];
    // Once the header is known, only lines that name the function matter, and the header search is
    // over for this file.
    if (module.has_header && !line.has(kind_->function.capitals)) continue;
    if (line.has(kind_->function.declaration)) continue;
    // Comes before the test for a call, since headers and MEMBER lines seldom name the function
    // and would be skipped.
    if (!module.has_header) busca_procedure(line, module);
    if (!line.has(kind_->function.capitals)) continue;
    // The loop still visits the joined lines one by one, so a call that starts on a continuation
    // line is read from there as a statement of its own.
    const Statement call = whole_statement(lines.subspan(at));
    busca_funcion(call.line(), module);
  }
  // A module that added no new row is left out.
  if (!module.variables.empty()) modules_.push_back({file, std::move(module.variables)});
}

// Every call of a module is credited to its first header.
void CallScanner::busca_procedure(const SourceLine& line, Module& module) const {
  // With the parenthesis right after the word, the line is not taken as a header.
  if (line.has("PROCEDURE(")) return;
  const Origin origin = origin_of(type_);
  if (line.has("MEMBER(")) {
    module.program = member_program(line, origin);
    trace_("LOC:APP ", module.program);
  }
  const std::size_t keyword = header_keyword(line, origin);
  if (keyword == nowhere) return;

  // The label is what stands before the first blank: "Main PROCEDURE" gives "Main". A line that
  // begins with a blank gives an empty label, yet counts as the header, and row_for then uses the
  // file's name.
  const std::size_t label_end = line.find(" ");
  module.procedure = label_end == nowhere ? "" : line.written.substr(0, label_end);
  module.has_header = true;
  trace_(" ");
  trace_(" ENCONTRO PROCEDURE loc:procedimiento ", module.procedure, " EN ", line.written);
  trace_(" pi$ ", line.column(keyword), " pf$ ", line.column(label_end));
  trace_(module.procedure);
  trace_(module.program);
}

void CallScanner::busca_funcion(const SourceLine& line, Module& module) {
  const VariableFunction& function = kind_->function;
  const std::size_t call = line.find(function.capitals);
  if (call == nowhere || (function.describes && line.has("FUNCTION("))) return;
  trace_(" DESPUES DE MEMBER loc:procedimiento ", module.procedure, " loc:report ", line.written, " loc:buscar ",
         function.name, " TIPO ", type_);

  const std::string_view list = argument_list(line, call);
  if (list.empty()) return;
  const std::vector<std::string> arguments = separa_argumentos(list);
  // The index is within range because separa_argumentos pads the list. A call whose naming
  // argument is empty makes no row.
  if (quita_comillas(arguments[function.naming_argument]).empty()) return;
  trace_(" DESPUES DE ARGUMENTOS loc:report ", line.written, " loc:buscar ", function.name, " TIPO ", type_);
  proceso_qwrk(arguments, module);
}

// Always the most there can be; those that the call lacks are empty.
std::vector<std::string> CallScanner::separa_argumentos(std::string_view list) const {
  trace_(" FUNCION ", list);
  std::vector<std::string> arguments = o_buscagr(list);
  if (!arguments.empty()) trace_(" Records(Glo:qtx) ", arguments.size());
  // Pads a short list and cuts a long one: three arguments become 30 entries, 27 of them empty.
  // The fixed indexes used by row_for rely on this.
  arguments.resize(most_arguments);
  for (int number = 0; const std::string& argument : arguments) {
    ++number;
    if (argument.empty()) continue;
    trace_(" qtx# ", number, " Argumento[qtx#]) ", padded(argument, 255), " qtx:line ", argument);
  }
  return arguments;
}

// LeerVSV('TASA', x, 'Tasa base') gives the name TASA, the description "Tasa base" and, as there
// is no fifth argument, the default "Blanco". A function that doesn't describe its variable keeps
// "TASA Automatico" and sets no default. A default that is given keeps its quotes.
Wrk CallScanner::row_for(const std::vector<std::string>& arguments, const Module& module) const {
  const std::string name = quita_comillas(arguments[kind_->function.naming_argument]);
  const std::string& procedure = module.procedure.empty() ? module.file : module.procedure;
  Wrk row{.nombre = name,
          .descripcion = quita_comillas(name + " Automatico"),
          .tipo = type_,
          .subtipo = module.program,
          .atributo = procedure,
          .apps = module.program,
          .procedimiento = procedure};
  if (!kind_->function.describes) return row;
  if (!arguments[description_argument].empty()) row.descripcion = quita_comillas(arguments[description_argument]);
  row.default_ = arguments[default_argument].empty() ? "Blanco" : arguments[default_argument];
  return row;
}

void CallScanner::proceso_qwrk(const std::vector<std::string>& arguments, Module& module) {
  const Wrk row = row_for(arguments, module);
  // The key ignores case, so "Tasa" and "TASA" in one procedure make one row, and the first call's
  // description and default stay. The same name in another procedure is a row of its own.
  const bool added = rows_.try_emplace({upper(row.atributo), upper(row.nombre)}, row).second;
  if (added) module.variables.push_back(row);
  trace_(" INICIA Proceso_QWRK ");
  trace_(" Proceso_QWRK loc:campo_rel ", row.nombre);
  trace_(" GRABAQWRK#  ", added, " qwrk:atributo ", row.atributo, " qwrk:NOMBRE ", row.nombre, " qwrk:tipo ", row.tipo);
  trace_(" ");
}

// Gives copies, so the scanner keeps its rows and can go on to more files.
std::vector<Wrk> CallScanner::rows() const {
  std::vector<Wrk> all;
  all.reserve(rows_.size());
  for (const auto& [item, row] : rows_) all.push_back(row);
  return all;
}

}  // namespace quor
