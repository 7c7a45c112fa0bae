// One run of the project window: generates the programs of some policies, and has them compiled.
#pragma once

#include <set>

#include "generator/source_generator.h"

namespace quor {

struct ProjectOptions {
  GeneratorSettings generator;
  bool genpry = true;   // generate the sources
  bool cmppry = false;  // compile the projects
  bool prcglb = false;  // every policy, not those from GLO:PLTINI to GLO:PLTFNL
  std::string clarion;  // the program of the development environment
  std::uint8_t debug = 0;
};

struct ProjectProgress {
  std::uint8_t regpry = 0;  // percentage of the policies read
  Text<30> dscpry;          // the one at hand
};

// "U" for one policy, "R" for a range, "G" for all.
std::string_view run_mode(const ProjectOptions& options);

class ProjectRun {
 public:
  ProjectRun(const ProjectOptions& options, ProjectProgress& progress)
      : options_(options), mode_(run_mode(options)), progress_(progress), generator_(options.generator) {}

  // Goes through the policies. False when that leaves nothing to compile.
  bool process_policies();
  // Starts the development environment, and doesn't wait for it.
  void compile() const;

 private:
  std::vector<std::string> chosen_codes() const;
  bool take_in(const Plt& policy);
  std::string write_stream_project() const;
  void start_environment(const std::string& project) const;

  const ProjectOptions& options_;
  std::string_view mode_;
  ProjectProgress& progress_;
  SourceGenerator generator_;
  std::set<std::string> qpm_;  // the policies that are sub-modules of others
  std::set<std::string> qcm_;  // the projects of a range
  std::string last_program_;   // empty when the policy read last is not to be compiled
};

}  // namespace quor
