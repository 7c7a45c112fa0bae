/*
 * Builds the source lines for a program's map, its compile and link list, its procedure list and
 * its export list. The first two group neighbouring entries of one module into blocks through
 * add_member, while the other two fill a marker's line for the listed procedures. Everything is
 * worked out from the PolicyProgram passed in, and nothing is kept between calls.
 */
#include "generator/project_markers.h"

#include <span>

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view member_indent = "          ";
constexpr std::string_view block_end = "        End";
constexpr std::string_view mail_prototype =
    "         MandarMail(STRING,*CSTRING,*CSTRING,*STRING,*STRING,*QUEUE,LONG,SHORT),ULONG";

// Each piece found in an argument adds its code, in the order of this table, so the modifiers "<"
// and "*" must stand before the types: "<LONG>" gives "OL" and "*LONG" gives "RL".
constexpr std::pair<std::string_view, std::string_view> argument_codes[] = {
    {"<", "O"}, {"*", "R"}, {"LONG", "L"}, {"STRING", "SB"}, {"BYTE", "UC"}, {"REAL", "D"}};

struct Block {
  std::string module;
  SourceLines members;
};

// Compares only with the last block, so modules that come as A, B, A open three blocks. A blank
// member still opens the module's block, but adds no line to it.
void add_member(std::vector<Block>& blocks, std::string_view module, std::string_view member) {
  if (blocks.empty() || !same_name(blocks.back().module, module)) blocks.push_back({std::string(clip(module))});
  if (!blank(member)) blocks.back().members.push_back(concat(member_indent, clip(member)));
}

std::vector<Block> source_modules(const PolicyProgram& program) {
  std::vector<Block> blocks;
  for (const ProgramProcedure& procedure : program.qtm) {
    if (!procedure.sinclw) add_member(blocks, program.module_name(procedure.indice), procedure.proceso);
  }
  return blocks;
}

std::vector<Block> libraries(const PolicyProgram& program) {
  std::vector<Block> blocks;
  for (const Plm& library : program.libraries) add_member(blocks, library.modulo_, library.proceso);
  return blocks;
}

// As many procedures as the program has policies, in whatever order they stand.
std::span<const ProgramProcedure> listed_procedures(const PolicyProgram& program) {
  // The count must not exceed the size of qtm, as first() requires.
  return std::span(program.qtm).first(program.policy_count);
}

// The signature goes after the two characters that follow the marker: the "@F" of an export line.
std::string export_line(const MarkerLine& line, std::string_view procedure) {
  const auto arguments = procedure.find('(');
  if (arguments == npos) return line.with(procedure);
  // For "Buscar(STRING,<LONG>)" this gives "Buscar", the two characters, "SBOL" and then the rest
  // of the line.
  return concat(line.before, procedure.substr(0, arguments), left(line.after, 2), signature_codes(procedure),
                mid(line.after, 2));
}

}  // namespace

SourceLines module_blocks(const PolicyProgram& program) {
  SourceLines lines;
  for (const auto& [module, members] : source_modules(program)) {
    lines.push_back(concat("        Module('", module, ".Clw'", ")"));
    lines.insert(lines.end(), members.begin(), members.end());
    // The prototype is repeated in the block of each source module; the library blocks below go
    // without it.
    if (program.sends_mail) lines.emplace_back(mail_prototype);
    lines.emplace_back(block_end);
  }
  for (const auto& [module, members] : libraries(program)) {
    lines.push_back(concat("         Module('", module, ".Lib'", ")"));
    lines.insert(lines.end(), members.begin(), members.end());
    lines.emplace_back(block_end);
  }
  return lines;
}

SourceLines compile_and_link_lines(const PolicyProgram& program) {
  SourceLines lines;
  for (const Block& source : source_modules(program)) {
    // Until the procedures are sorted, a local one names its module a second time.
    std::string line = concat("#compile \"", source.module, ".Clw\"");
    if (std::ranges::find(lines, line) == lines.end()) lines.push_back(std::move(line));
  }
  for (const Block& library : libraries(program)) lines.push_back(concat("#pragma link(", library.module, ".Lib)"));
  return lines;
}

SourceLines procedure_lines(const PolicyProgram& program, const MarkerLine& line) {
  SourceLines lines;
  for (const ProgramProcedure& procedure : listed_procedures(program)) {
    if (!procedure.sinclw) lines.push_back(line.with(procedure.proceso));
  }
  return lines;
}

SourceLines export_lines(const PolicyProgram& program, const MarkerLine& line) {
  // The program's own code takes the first line and so ordinal 1. A procedure of the same name is
  // passed over below, or it would be exported twice.
  SourceLines lines = {line.with(program.code)};
  for (const ProgramProcedure& procedure : listed_procedures(program)) {
    const std::string_view name = procedure.proceso;
    // Whatever follows a "!" in the procedure's text is cut off before the signature is looked
    // for.
    if (!same_name(name, program.code)) lines.push_back(export_line(line, name.substr(0, name.find('!'))));
  }
  // Upper-casing comes first, so the marker is found however the model spells its letters. The
  // ordinals count the lines that were really added, without gaps.
  for (int ordinal = 0; std::string & each : lines) each = replace_all(upper(each), "@INDICE@", concat(++ordinal));
  return lines;
}

std::string signature_codes(std::string_view prototype) {
  // Without a "(" the find gives npos, and adding 1 wraps it to 0, so the whole text is read as
  // arguments.
  const std::string_view arguments = prototype.substr(prototype.find('(') + 1);
  std::string codes;
  for (const std::string& argument : split(upper(arguments.substr(0, arguments.find(')'))), ",")) {
    for (const auto& [piece, code] : argument_codes) {
      if (contains(argument, piece)) codes += code;
    }
  }
  return codes;
}

}  // namespace quor
