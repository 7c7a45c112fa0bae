// QYV55's services for reports: the output dialog, the page count and mail.
#pragma once

#include <optional>

#include "platform/system/documents/page.h"
#include "platform/system/text.h"

namespace quor {

struct OutputSettings {
  Text<9> destino = "Impresora";  // or "Disco", "Archivo", "MetaFile", "Email"
  Text<60> tmpfile = "Reporte";   // the base name of every output file
  int ncopias = 1;
  bool landscape = false;
  bool slcfont = false;  // `font` replaces the report's own
  Font font;
  std::string logo = ".\\Logo.jpg";  // shown instead of the built-in one, when there is such a file
};

// Asks where the report named in qyv.proceso goes, proposing the last answer. Nothing when the user gives up.
std::optional<OutputSettings> o_getdev();

// Adds a page to qyv.paginas.
void conteopaginas(std::string_view page_file, int total, int number);

// Hands the pages that a report's list file names to the user's mail program, or says that it can't.
void o_enviarmail(std::string_view company, std::string_view list_file, std::string_view procedure);

}  // namespace quor
