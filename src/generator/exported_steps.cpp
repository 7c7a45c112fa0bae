// The two steps of a project run that a host may also call by themselves, on the policy in the PLT buffer.

#include "frame/procedures.h"
#include "frame/process_log.h"
#include "generator/macro_expander.h"
#include "generator/source_generator.h"
#include "platform/suite/host_values.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

// What one call of the expander leaves for the next, as long as the policy stays the same.
struct Expansions {
  std::string politica;
  Usage usage;
};
Expansions expansions;

}  // namespace

void VASK::GENCLWPLM() {
  if (!ensure_model_name()) return;
  SourceGenerator generator(read_generator_settings());
  ProcessLog log(generation_log_title());
  std::optional<Plt> policy = plt;
  const std::string code(clip(plt.politica));
  generator.generate([&] { return std::exchange(policy, std::nullopt); }, {{code, code}});
  log.show();
}

void ANALIZARMACRO(std::string_view line, std::string_view policy) {
  if (plt.politica != expansions.politica) expansions = {plt.politica.str()};
  const Model user_model = read_model(model_file(plt.usermdl), line_width::user_model).value_or(Model());
  DictionaryCache dictionary;
  SourceLines lines;
  try {
    MacroExpander({user_model, dictionary, expansions.usage, std::string(policy)}, lines).expand(line);
  } catch (const NotGenerated& reason) {
    return message(reason.what(), "Revise", Sign::hand);
  }
  vord::glo.qtx.insert(vord::glo.qtx.end(), lines.begin(), lines.end());
}

}  // namespace quor
