#pragma once

#include <set>

#include "generator/dictionary_cache.h"
#include "generator/file_owners.h"
#include "generator/model_shelf.h"
#include "generator/program.h"
#include "generator/settings.h"

namespace quor {

// Generates programs from the model in GLO:MDLGEN. One serves a whole run, whose programs share what it has read.
class SourceGenerator {
 public:
  explicit SourceGenerator(GeneratorSettings settings)
      : settings_(std::move(settings)), owners_(std::string(clip(settings_.pthsrcgen))) {}

  // The codes of the policies that a run comes to, in their order.
  struct PolicyRange {
    std::string first;
    std::string last;
  };

  // Writes the program of each policy that `next` gives, all under one progress window, and logs what goes wrong.
  // A run over every policy has no range. False when the run was broken off, or another run was writing its programs.
  bool generate(const std::function<std::optional<Plt>()>& next, const std::optional<PolicyRange>& range);
  // The programs, in upper case, that the run wrote for no policy, since their files are another's.
  const std::set<std::string>& refused() const { return refused_; }

 private:
  bool claim_file_names(const PolicyProgram& program, std::string_view policy);
  void remember_file_names(const PolicyProgram& program, std::string_view policy);
  void write_program(const Plt& policy, GeneratorProgress& progress);

  GeneratorSettings settings_;
  ModelShelf models_;
  DictionaryCache dictionary_;
  FileOwners owners_;
  std::set<std::string> written_;  // by a policy whose files they are
  std::set<std::string> refused_;
};

// Whether the policy's code can name files; if not, that is logged.
bool names_files(const Plt& policy);

// The first line of a run's log.
std::string generation_log_title();

}  // namespace quor
