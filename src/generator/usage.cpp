#include "generator/usage.h"

namespace quor {
namespace {

// A file's label may have been cut to its code. Its prefix and the name of its routine were not; any other name that
// only begins like a code is the program's own.
const Vrf* file_named(FileReference reference, DictionaryCache& dictionary) {
  const std::string_view code = left(reference.name, decltype(Vrf::archivo)::width);
  const Vrf* const file = dictionary.find_file(code);
  if (file == nullptr || code == reference.name || reference.by_routine) return file;
  return contains_any_case(file->propiedad, concat("PRE(", reference.name, ')')) ? file : nullptr;
}

}  // namespace

bool Usage::use_file(FileReference file, DictionaryCache& dictionary) {
  std::string key = upper(file.name);
  if (const auto known = tfu.find(key); known != tfu.end()) {
    known->second.dfnfnc |= file.related;
    return false;
  }
  if (file_named(file, dictionary) == nullptr) return false;
  tfu.emplace(std::move(key), UsedFile{.lblfil = std::string(file.name), .dfnfnc = file.related});
  return true;
}

void Usage::declare_file(FileReference file, DictionaryCache& dictionary) {
  if (!file.by_routine && looked_up_.contains(file.name)) return;
  if (const Vrf* const named = file_named(file, dictionary)) qbr.insert(upper(clip(named->archivo)));
  if (!file.by_routine) looked_up_.emplace(file.name);
}

void Usage::declare_functions_in(const ScannedLine& line, DictionaryCache& dictionary) {
  thread_local std::vector<std::string_view> words;  // kept for the next line
  function_words(line.upper, words);
  for (const std::string_view word : words) {
    const Frf* const function = dictionary.find_function(word);
    if (function == nullptr || qfr.contains(word)) continue;  // the word is the function's name, as it is kept
    const std::string& prototype = blank(function->prototipo) ? function->explicacion.str() : function->prototipo.str();
    qfr.try_emplace(upper(clip(function->nombre_f)), clip(prototype));
  }
}

}  // namespace quor
