// A program is a policy together with the policies that are its sub-modules.
#pragma once

#include "platform/suite/tables/policies.h"

namespace quor {

// A policy of the program, or a procedure that the code of one declares.
struct ProgramProcedure {
  std::string keyprc;   // of a local procedure: its prototype in upper case
  std::string proceso;  // the policy's code, or the local procedure's prototype
  int indice = 0;       // the number of its module
  bool sinclw = false;  // the policy has no module of its own
};

struct PolicyProgram {
  // Unless the program has one with that prototype.
  void add_local_procedure(std::string_view prototype, const ProgramProcedure& declared_in);
  // From now on each local procedure follows the policy that declares it.
  void sort_by_module();
  // Without extension: "PRIMA002".
  std::string module_name(int indice) const { return code + zero_padded(indice, 3); }
  std::string functions_name() const { return code + "_SF"; }
  // Those of all its files, without extension.
  std::vector<std::string> file_names() const;

  std::string code;
  bool sends_mail = false;
  std::vector<ProgramProcedure> qtm;  // the policies, then the local procedures by prototype
  std::size_t policy_count = 0;
  std::vector<Plm> libraries;
};

// The first five characters of a policy's code, which name every file of its program.
std::string program_code(std::string_view policy);

// The policy, its sub-modules and theirs: two levels, and no deeper.
PolicyProgram read_program(const Plt& policy);

// In key order. Throws NotGenerated.
std::vector<Plm> modules_of(std::string_view policy);

inline bool names_sub_module(const Plm& module) { return contains_any_case(module.modulo_, ".CLW"); }

}  // namespace quor
