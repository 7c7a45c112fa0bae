/*
 * Maps a target name to a function that drives one group of text readers with the lines of an
 * input. Harness::feed writes the bytes to a file in the workspace, reads them back as lines and
 * passes these on, so the readers see the text as read_lines gives it. No target compares a result
 * with an expected one: what counts is that nothing is thrown. Some targets open the same file
 * again by its name, and others overwrite the rows that the Harness constructor inserted, so both
 * must be there first.
 */
#include "fuzz/targets.h"

#include "dictionary/application_text.h"
#include "dictionary/dictionary_text.h"
#include "fields/infotypes/mapping.h"
#include "fields/infotypes/rules.h"
#include "fields/query_text.h"
#include "generator/macro_expander.h"
#include "generator/program_composer.h"
#include "generator/side_jobs/import_pattern.h"
#include "generator/side_jobs/source_to_model.h"
#include "generator/side_jobs/subprogram_composer.h"
#include "generator/side_jobs/subprogram_source.h"
#include "inventory/data_values.h"
#include "inventory/module_code.h"
#include "inventory/procedure_text.h"
#include "inventory/relation_text.h"
#include "platform/system/files.h"

namespace quor::fuzz {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* input_file = "Input.Mdl";
constexpr Trace every_detail{.level = 2};

// One field calls the function Edad and the other points at the file OFI, both of which Harness
// puts in its dictionary.
const std::vector<Plx> policy_fields = {
    {.nom_campo = "AÑOS", .relacion = "Funcion", .idffnc = "Edad(EMP:NACIDO)", .val_def = "S"},
    {.nom_campo = "SEDE", .relacion = "Archivo", .archivo_rel = "OFI", .campo_rel = "B", .longitud = 9, .tipo = "N"},
};

// Stops at the first line for which take returns false. What the reader gathered until then is
// still used by the caller.
void take_while_wanted(auto& reader, const Lines& lines) {
  for (const std::string& line : lines) {
    if (!reader.take(line)) return;
  }
}

void txd(const Lines& lines) {
  // Stays a default one when the reader delivers no file, so alias_of may run on an empty one. The
  // callback refers to it, so it is declared before the reader.
  DictionaryFile last;
  DictionaryText reader([&](DictionaryFile file) { include_lines(last = std::move(file)); });
  take_while_wanted(reader, lines);
  for (const std::string& alias : reader.finish()) {
    base_of_alias(alias);
    alias_of(last, alias);
  }
}

void txa(const Lines& lines) {
  ApplicationText functions;
  for (const std::string& line : lines) functions.take(line);
  functions.finish();

  RelationText documents(every_detail);
  take_while_wanted(documents, lines);
  for (const std::string& relation : documents.relations()) {
    for (const RelationField& found : documents.campos_relacion(relation))
      document_rows(found, {.tipo = lines.front(), .picture = lines.back()});
  }
}

// The file is both the generation model and the user model, and what precedes its first header is the instruction.
void model(const Lines& lines) {
  // With no line that begins with '*', header is the end and the whole input is the instruction;
  // with one on the first line, the instruction is empty.
  const auto header = std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with('*'); });
  // The length of 1 is given because a plain literal would end at its NUL and be an empty search
  // text.
  const std::string instruction = replace_all(join(Lines(lines.begin(), header), crlf), {"\0", 1}, " ");
  run_sql("UPDATE PLT SET INSTRUCCION = ?", {instruction});
  const Model both = read_model(input_file, line_width::generation_model).value();
  ModelShelf shelf;
  DictionaryCache dictionary;
  GeneratorProgress progress{.poll = [] {}};
  // Arbitrary input may well hold macros that run away, so that refusal goes to the log. An
  // exception of another type leaves feed and counts as a fault.
  try {
    ProgramComposer(read_program({.politica = "P"}), {{.win32 = 1}, both, shelf, dictionary, progress}).compose();
    SourceLines source = subprogram_source(instruction, policy_fields, both, dictionary);
    if (const auto* section = both.find("SUBPROGRAMA"))
      SubprogramComposer({"P", "", std::move(source)}).compose(*section);
  } catch (const RunawayMacro& refusal) {
    log_line(refusal.what());
  }
}

void pattern(const Lines& lines) {
  // The fixed second name lets an input reach make_pattern even if its first line leads to no
  // section.
  for (const std::string_view name : {pattern_section_name(lines.front()), std::string_view("PORTAR")}) {
    if (const auto section = find_pattern_section(lines, name))
      make_pattern(*section, {.primario = "NOV"}, policy_fields);
  }
}

void rebuilding(const Lines& lines) { model_of_source(lines); }

void exp(const Lines& lines) {
  const std::string application = exporting_application(lines.front());
  for (const std::string& line : lines) {
    exported_name(line, application);
    exported_name(line, "NOMINA");
  }
}

void clw(const Lines& lines) {
  for (const Origin origin : {Origin::programs, Origin::libraries}) {
    ModuleHead head(input_file, origin, every_detail);
    take_while_wanted(head, lines);
  }
  const ModuleCode code = ModuleCode::read(input_file);
  for (const char* type : {"Variables", "VarCptGenDll"}) {
    CallScanner calls(type, every_detail);
    calls.scan(input_file, code.lines());
    calls.rows();
    // The result of call_type is dereferenced at once, so the list above may hold only types that
    // it knows.
    DataValues values(*call_type(type), every_detail);
    for (const ModuleVariables& module : calls.modules()) values.follow(module, code.lines());
    values.take_rows();
  }
}

void query(const Lines& lines) {
  const auto any_field = [](std::string_view file, std::string_view field) { return Qquery{file, field}; };
  const std::vector<Qquery> rows = leer_query(join(lines, crlf), any_field);
  armar_query(rows, {});
  for (const char* relation : {"Suma", "Comparacion", "Archivo"}) armar_query(rows, {true, relation, "COL"});
}

// The first line is the stored rule and the last one names the type picked afterwards; in an input
// of one line they are the same text.
void rule(const Lines& lines) {
  const infotypes::Rule stored = infotypes::separar_regla(lines.front());
  const infotypes::RuleType& type = infotypes::rule_type(stored.type);
  infotypes::Slots slots = type.leer_funcion(stored.funcion, infotypes::read_infotype("EMP"));
  type.fields_named(stored.funcion);
  // The editor keeps the values when the user picks another type.
  const infotypes::RuleType& picked = infotypes::rule_type(lines.back());
  picked.settle_lists(slots);
  infotypes::stored_rule(picked.name, picked.armar_funcion(slots, stored.funcion));
}

// A line for each text of a main row, then the name and the rule of a field row.
void infotype(const Lines& lines) {
  // The index wraps, so a short input still fills the six texts: with 2 lines, line(5) is the
  // second one again, as 5 % 2 is 1.
  const auto line = [&](std::size_t at) { return before_nul(lines[at % lines.size()]); };
  Plx row{.politica = "P", .nom_campo = line(1), .descripcion = line(2), .archivo_rel = "OFI"};
  row.tpreg = line(0);
  row.regla = line(3);
  run_sql("UPDATE PLX SET TPREG = ?, NOM_CAMPO = ?, REGLA = ?", {row.tpreg, left(line(4), 20), left(line(5), 50)});
  const infotypes::Infotype known = infotypes::read_infotype("EMP");
  infotypes::Mapping mapping = infotypes::read_mapping("OFI", known, row);
  infotypes::put(mapping, infotypes::FieldRow(mapping.fields.front()), known);
  infotypes::armar_infotipo(infotypes::leer_infotipo(row, known), known, row);
}

// The keys are also the folder names under the inputs. A folder without an entry here makes at()
// in feed throw, and so fails the replay.
const std::map<std::string_view, void (*)(const Lines&)> targets = {
    {"txd", txd}, {"txa", txa}, {"model", model}, {"pattern", pattern}, {"rebuilding", rebuilding},
    {"exp", exp}, {"clw", clw}, {"query", query}, {"rule", rule},       {"infotype", infotype},
};

}  // namespace

// The base is built before the members, so the stream it gets is static: an ordinary member would
// not exist yet. The destructor undoes use_screen.
Harness::Harness() : ScriptedScreen(Script({}), {}, no_transcript_) {
  scratch_.sign_in();
  use_screen(this);
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('EMP'), ('OFI'), ('QYVGLO')");
  run_sql("INSERT INTO VRK (ARCHIVO, CNS, DESCRIPCION) VALUES ('OFI', 1, 'KEY(OFI:A, OFI:B),PRIMARY')");
  run_sql(R"(INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C, POSINI, LONGITUD) VALUES
      ('EMP', 1, 'A', 6, 2), ('EMP', 2, 'B', 8, 1), ('OFI', 1, 'A', 0, 0), ('QYVGLO', 1, 'G', 0, 0))");
  run_sql("INSERT INTO FRF (NOMBRE_F, PROTOTIPO) VALUES ('Edad', 'Edad(LONG),LONG')");
  // USERMDL is the name of input_file without its extension, so the policy's user model is what
  // feed wrote last.
  run_sql("INSERT INTO PLT (POLITICA, USERMDL) VALUES ('P', 'Input')");
  run_sql("INSERT INTO PLX (POLITICA, CNS, CAMPO_REL) VALUES ('P', 1, 'A')");
  run_sql("INSERT INTO PLM VALUES ('P', 'LIBRERIA', 'Uno')");
}

void Harness::feed(std::string_view target, std::string_view bytes) {
  const auto read = targets.at(target);
  put_file(input_file, bytes);
  const Lines lines = read_lines(input_file).value();
  // An empty input gives no lines, but targets call front() and back() or divide by size(), so
  // they get one empty line instead.
  read(lines.empty() ? Lines{""} : lines);
}

}  // namespace quor::fuzz
