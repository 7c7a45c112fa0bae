#pragma once

#include "inventory/procedure_text.h"
#include "platform/system/paths.h"

namespace quor {

// Finds the procedures that the export files of a folder name, and describes each from its source there.
// Its steps show their progress in GLO:DSCPROCESO, and throw FileError when a file fails while it is read.
struct ProcedureSearch {
  // When there are none, the log says so.
  std::vector<FolderEntry> list_exports() const;
  // By application and name. One that no source describes has an empty description.
  std::vector<SuiteProcedure> read(const std::vector<FolderEntry>& exports) const;
  std::vector<SuiteProcedure> read_all() const { return read(list_exports()); }

  std::string folder;
  std::string exports_mask = "*.exp";
  std::string sources_mask = "*.clw";
  bool one_application = false;  // only the sources whose names begin with the application's are read
  Origin origin = Origin::programs;
  Trace trace;
};

}  // namespace quor
