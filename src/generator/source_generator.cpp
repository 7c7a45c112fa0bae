#include "generator/source_generator.h"

#include "frame/generated_file.h"
#include "frame/globals.h"
#include "generator/not_generated.h"
#include "generator/program_composer.h"
#include "platform/system/disk.h"
#include "platform/system/paths.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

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

bool SourceGenerator::generate(const std::function<std::optional<Plt>()>& next) {
  std::optional<Plt> policy;
  const auto more = [&] {
    do policy = next();
    while (policy && !names_files(*policy));
    return policy.has_value();
  };
  const TellingOnce telling_once;
  return !more() || run_with_progress([&](GeneratorProgress& progress) { write_program(*policy, progress); }, more);
}

// AB001.clw is AB's also when an earlier run wrote it.
void SourceGenerator::note_earlier_owner(std::string_view code) {
  const std::string_view stem = left(code, length(code) - std::min(length(code), length("001")));
  const auto owner = stem.empty() ? std::nullopt : Plt::table.find(Plt::pltllave, {stem});
  if (!owner || !file_exists(concat(clip(settings_.pthsrcgen), stem, ".Prj"))) return;
  for (const std::string& name : read_program(*owner).file_names()) owners_.emplace(upper(name), clip(owner->politica));
}

// All of them, or none.
bool SourceGenerator::claim_file_names(const PolicyProgram& program, std::string_view policy) {
  note_earlier_owner(program.code);
  const std::vector<std::string> names = program.file_names();
  for (const std::string& name : names) {
    const auto owner = owners_.find(upper(name));
    if (owner == owners_.end()) continue;
    log_for(policy, concat(" No se genera: los archivos ", name, " son de ", owner->second));
    return false;
  }
  for (const std::string& name : names) owners_.emplace(upper(name), clip(policy));
  return true;
}

void SourceGenerator::write_program(const Plt& policy, GeneratorProgress& progress) {
  const std::string code = program_code(policy.politica);
  const Model* const model = models_.generation_model(glo.mdlgen, code, progress);
  if (model == nullptr) return;

  try {
    PolicyProgram program = read_program(policy);
    if (!claim_file_names(program, policy.politica)) return;
    compose_and_write({std::move(program), {settings_, *model, models_, dictionary_, progress}}, code);
  } catch (const NotGenerated& reason) {
    log_for(code, concat(" No se genera. ", reason.what()));
  }
}

bool names_files(const Plt& policy) {
  const bool plain = is_plain_name(program_code(policy.politica));
  if (!plain) log_for(policy.politica, " El código no sirve como nombre de archivo");
  return plain;
}

std::string generation_log_title() {
  return "Para el Procseo Vask:WdwPry - Generacion de Politicas  " + format_date(now().day);
}

}  // namespace quor
