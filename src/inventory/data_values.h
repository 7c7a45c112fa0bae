// Finds the values that the sources' IF and CASE statements compare each variable with: lines in, work variables out.
#pragma once

#include "inventory/call_scanner.h"

namespace quor {

// Gathers the values of one run, each once for its variable and procedure.
class DataValues {
 public:
  DataValues(const CallType& kind, Trace trace) : kind_(kind), trace_(trace) {}

  // `lines` are those of the module's source.
  void follow(const ModuleVariables& module, std::vector<SourceLine> lines);

  // By variable, procedure and value.
  std::vector<Wrk> take_rows();

 private:
  class Follower;

  std::string receiver_of(const Wrk& variable, std::string_view file, std::span<const SourceLine> lines) const;
  // False when the run has that row already.
  bool add(const Wrk& variable, std::string_view value);

  const CallType& kind_;
  Trace trace_;
  std::map<std::tuple<std::string, std::string, std::string>, Wrk> rows_;
};

}  // namespace quor
