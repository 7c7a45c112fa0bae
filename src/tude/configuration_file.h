// The file that holds exported tables. It is plain ASCII, in lines that end in CR LF:
//
//   TUDE 1
//   [VRK] ARCHIVO, CNS, LLAVE_K, DESCRIPCION     each table, followed by its rows
//   EMP<tab>1<tab>EMPLLAVE<tab>KEY(EMP:A%C3%91O)   "%", "[" and bytes that don't print, as % and two hex digits
//   FIN 1234567890                               a checksum of all before it
#pragma once

#include "tude/configuration_tables.h"

namespace quor::tude {

std::string configuration_text(const Configuration& configuration);

struct ParsedConfiguration {
  Configuration configuration;
  std::string refusal;  // why the text can't be imported, or empty
};

// Refused unless the text is whole and holds just these tables, with the columns that they have here, and each cell
// is what its column holds: a number in range, or text.
ParsedConfiguration parse_configuration(std::string_view text, const TableList& tables);

}  // namespace quor::tude
