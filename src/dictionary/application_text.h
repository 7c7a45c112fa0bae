// Reads the procedures of an application text export (.txa): lines in, functions out.
#pragma once

#include "platform/suite/tables/dictionary.h"

namespace quor {

class ApplicationText {
 public:
  void take(std::string_view line);
  // Whether the lines so far stop inside a procedure's part, before the [END] or [SOURCE] that closes it.
  bool inside_procedure() const { return procedure_ && !part_closed_; }
  // A procedure that the text leaves open is not among them.
  std::vector<Frf> finish();

 private:
  // The first of each holds: later ones belong to the procedure's additions and prompts.
  struct Procedure {
    std::optional<std::string> name;
    std::optional<std::string> prototype;
    std::optional<std::string> description;
    std::optional<std::string> parameters;
  };

  void take_marker(const std::string& marker);
  void end_procedure();

  std::vector<Frf> functions_;
  std::optional<Procedure> procedure_;
  bool in_program_ = false;
  bool part_closed_ = false;  // the last marker was an [END]
};

}  // namespace quor
