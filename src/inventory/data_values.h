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
  struct Told;
  // A variable's first call in a module.
  struct Call {
    std::string receiver;
    std::string statement;
  };

  // By the variable's name in capitals.
  std::map<std::string, Call> first_calls(std::span<const SourceLine> lines) const;
  static void follow_through(std::span<const SourceLine> lines, std::map<std::string, Follower>& followers);
  void tell(const Wrk& variable, const Follower& follower);
  // False when the run has that row already.
  bool add(const Wrk& variable, std::string_view value);

  const CallType& kind_;
  Trace trace_;
  std::map<std::tuple<std::string, std::string, std::string>, Wrk> rows_;
};

}  // namespace quor
