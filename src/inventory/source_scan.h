#pragma once

#include "inventory/call_scanner.h"
#include "inventory/marked_files.h"
#include "inventory/work_variables.h"

namespace quor {

// One run of the source-scan window, which rebuilds the work variables of a type from the files listed.
// It asks, then reads, and last writes in one transaction, so that an error leaves WRK as it was.
struct SourceScan {
  void run() const;

  std::string type;
  std::string folder;
  MarkedFiles& files;
  MarkedFiles::Scope scope;
  Trace trace;

 private:
  void scan_procedures(Earlier earlier) const;
  void scan_help_files(Earlier earlier) const;
  void scan_calls(Earlier earlier) const;
  static void nothing_written();
  std::vector<Wrk> ver_qvdato(const CallScanner& calls, std::size_t variables, Earlier earlier) const;

  Earlier pregunta_borrar(bool any_generated, std::string question) const;
  void crea_wrk(WorkVariableWriter& writer, std::string_view row_type, std::vector<Wrk> rows, Earlier earlier) const;
  std::string path_of(std::string_view file) const { return concat(folder, '\\', file); }
};

}  // namespace quor
