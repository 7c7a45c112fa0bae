#include "generator/source_generator.h"

#include "frame/generated_file.h"
#include "frame/globals.h"
#include "frame/process_turn.h"
#include "generator/not_generated.h"
#include "generator/program_composer.h"
#include "platform/system/disk.h"
#include "platform/system/paths.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

using Holding = Connection::Holding;

void put_in_place(const std::vector<ComposedFile>& files, std::string_view program) {
  for (const auto& [path, lines] : files) {
    try {
      replace_if_changed(path, lines);
      if (const auto warning = lost_character_warning(path, lines)) log_for(program, ' ' + *warning);
    } catch (const FileError& error) {
      log_for(program, concat(" No se pudo escribir ", path, ": ", error.what()));
    }
  }
}

// Nothing is written until all is composed, since a cycle in the last module must leave the first as it was.
void compose_and_write(ProgramComposer composer, std::string_view program) {
  try {
    composer.compose();
  } catch (const GenerationCancelled&) {
    put_in_place(composer.files(), program);  // those finished before the cancel
    throw;
  }
  put_in_place(composer.files(), program);
}

}  // namespace

// A run over every policy holds generation alone. Any other shares it, and claims the programs of its range until it
// ends, so that a later run over any of them, which comes to them in the same order, is refused at the first and
// writes nothing; runs over other programs go on together.
bool SourceGenerator::generate(const std::function<std::optional<Plt>()>& next,
                               const std::optional<PolicyRange>& range) {
  const auto generation = take_turn("Generación de políticas", range ? Holding::shared : Holding::alone);
  if (!generation) return false;
  std::optional<ClaimedRange> claim;
  if (range) claim.emplace(claim_range("Generación de ", program_code(range->first), program_code(range->last)));
  std::optional<Plt> policy;
  bool refused = false;
  const auto more = [&] {
    do policy = next();
    while (policy && !names_files(*policy));
    if (!policy) return false;
    refused = claim && !claim->may_take(program_code(policy->politica));
    return !refused;
  };
  const TellingOnce telling_once;
  const bool whole =
      !more() || run_with_progress([&](GeneratorProgress& progress) { write_program(*policy, progress); }, more);
  return whole && !refused;
}

// No program writes over a file of another; when one would, that is logged.
bool SourceGenerator::claim_file_names(const PolicyProgram& program, std::string_view policy) {
  const auto taken = owners_.taken_name(program, policy);
  if (taken) {
    log_for(policy, concat(" No se genera: los archivos ", taken->first, " son de ", taken->second));
    if (!written_.contains(upper(program.code))) refused_.insert(upper(program.code));
  } else {
    written_.insert(upper(program.code));
    refused_.erase(upper(program.code));
  }
  return !taken;
}

void SourceGenerator::remember_file_names(const PolicyProgram& program, std::string_view policy) {
  try {
    owners_.remember(program, policy);
  } catch (const FileError& error) {
    log_for(program.code, concat(" No se pudo escribir ", error.path(), ": ", error.what()));
  }
}

void SourceGenerator::write_program(const Plt& policy, GeneratorProgress& progress) {
  const std::string code = program_code(policy.politica);
  const Model* const model = models_.generation_model(glo.mdlgen, code, progress);
  if (model == nullptr) return;

  try {
    PolicyProgram program = read_program(policy);
    if (!claim_file_names(program, policy.politica)) return;
    try {
      compose_and_write({program, {settings_, *model, models_, dictionary_, progress}}, code);
    } catch (const GenerationCancelled&) {
      remember_file_names(program, policy.politica);
      throw;
    }
    remember_file_names(program, policy.politica);
  } catch (const NotGenerated& reason) {
    log_for(code, concat(" No se genera. ", reason.what()));
  }
}

// What is refused is the program's name, which the code's beginning makes.
bool names_files(const Plt& policy) {
  const std::string program = program_code(policy.politica);
  const auto refusal = refusal_as_file_name(program);
  if (!refusal) return true;
  const bool is_whole_code = program == clip(policy.politica);
  log_for(policy.politica, is_whole_code
                               ? " El código no sirve como nombre de archivo: " + *refusal
                               : concat(" Su programa ", program, " no sirve como nombre de archivo: ", *refusal));
  return false;
}

std::string generation_log_title() {
  return "Para el Procseo Vask:WdwPry - Generacion de Politicas  " + format_date(now().day);
}

}  // namespace quor
