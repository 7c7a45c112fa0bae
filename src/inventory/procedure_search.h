#pragma once

#include "inventory/procedure_text.h"
#include "platform/system/paths.h"

namespace quor {

// Finds the procedures that the export files of a folder name, and describes each from its source there.
// Its steps show their progress in GLO:DSCPROCESO, and throw FileError when a file fails while it is read.
struct ProcedureSearch {
  class Sources;

  // When there are none, the log says so.
  std::vector<FolderEntry> list_exports() const;
  // By application and name. One that no source describes has an empty description.
  std::vector<SuiteProcedure> read(const std::vector<FolderEntry>& exports) const;
  std::vector<SuiteProcedure> read(const std::vector<FolderEntry>& exports, Sources& sources) const;
  std::vector<SuiteProcedure> read_all() const { return read(list_exports()); }

  std::string folder;
  std::string exports_mask = "*.exp";
  std::string sources_mask = "*.clw";
  bool one_application = false;  // only the sources whose names begin with the application's are read
  Origin origin = Origin::programs;
  Trace trace;
};

// The sources of a search's folder. They are listed once, and each is read once, however many searches share them.
class ProcedureSearch::Sources {
 public:
  explicit Sources(ProcedureSearch search);

  // What those whose names begin with `prefix`, which is in capitals, describe.
  std::vector<SuiteProcedure> buscar_desripcion(std::string_view prefix);

 private:
  struct Source {
    FolderEntry file;
    std::string capitals;                     // of its name
    std::optional<SuiteProcedure> procedure;  // once it is read
  };

  ProcedureSearch search_;
  std::vector<Source> sources_;  // in name order
};

}  // namespace quor
