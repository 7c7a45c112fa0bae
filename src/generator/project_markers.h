// What the markers of the generation model say of a program's modules and procedures.
#pragma once

#include "generator/model.h"
#include "generator/program.h"

namespace quor {

// The Module blocks of the map. The procedures must be sorted by module.
SourceLines module_blocks(const PolicyProgram& program);
SourceLines compile_and_link_lines(const PolicyProgram& program);

// These two repeat the marker's line for each procedure.
SourceLines procedure_lines(const PolicyProgram& program, const MarkerLine& line);
SourceLines export_lines(const PolicyProgram& program, const MarkerLine& line);

// How the linker spells a prototype's arguments: "SBOL" for "Buscar(STRING,<LONG>)".
std::string signature_codes(std::string_view prototype);

}  // namespace quor
