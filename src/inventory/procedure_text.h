// Reads procedures from an application's export file (.exp) and from the head of a module's source (.clw).
#pragma once

#include <optional>

#include "inventory/source_text.h"
#include "inventory/trace.h"

namespace quor {

struct SuiteProcedure {
  std::string help_document() const { return replace_all(name, ":", "_"); }
  bool is_complete() const { return !app.empty() && !name.empty() && !description.empty(); }

  std::string app;
  std::string name;  // in capitals
  std::string description;
};

// The application whose export file has this name.
std::string exporting_application(std::string_view file_name);

// The procedure that a line of that file exports, however it is indented, unless it only starts or stops the
// application.
std::optional<std::string> exported_name(std::string_view line, std::string_view application);

// Finds a module's application, its first procedure and a description of it.
class ModuleHead {
 public:
  // `path` only names the module in the trace.
  ModuleHead(std::string path, Origin origin, Trace trace) : path_(std::move(path)), origin_(origin), trace_(trace) {}

  // False when the rest of the source has nothing to add.
  bool take(std::string_view text);
  const SuiteProcedure& procedure() const { return procedure_; }

 private:
  void take_code_line();
  void take_member(const SourceLine& line);
  void take_header(const SourceLine& line);
  void take_window(const SourceLine& line);
  std::string described_as(std::string_view kind) const;

  std::string path_;
  Origin origin_;
  Trace trace_;
  SuiteProcedure procedure_;
  int findings_ = 0;
  bool at_start_ = true;
};

}  // namespace quor
