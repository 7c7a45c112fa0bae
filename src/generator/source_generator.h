#pragma once

#include "generator/dictionary_cache.h"
#include "generator/model_shelf.h"
#include "generator/program.h"
#include "generator/settings.h"

namespace quor {

// Generates programs from the model in GLO:MDLGEN. One serves a whole run, whose programs share what it has read.
class SourceGenerator {
 public:
  explicit SourceGenerator(GeneratorSettings settings) : settings_(std::move(settings)) {}

  // Writes the program of each policy that `next` gives, all under one progress window, and logs what goes wrong.
  // False when the run was broken off.
  bool generate(const std::function<std::optional<Plt>()>& next);

 private:
  void note_earlier_owner(std::string_view code);
  bool claim_file_names(const PolicyProgram& program, std::string_view policy);
  void write_program(const Plt& policy, GeneratorProgress& progress);

  GeneratorSettings settings_;
  ModelShelf models_;
  DictionaryCache dictionary_;
  std::unordered_map<std::string, std::string> owners_;  // the policy of each file name, which is in upper case
};

// Whether the policy's code can name files; if not, that is logged.
bool names_files(const Plt& policy);

// The first line of a run's log.
std::string generation_log_title();

}  // namespace quor
