#include "generator/usage.h"

namespace quor {
namespace {

constexpr std::size_t label_width = 50;
constexpr std::size_t declared_name_width = 16;
constexpr std::size_t prototype_width = 153;

std::string declared_name(std::string_view name) { return upper(clip(left(name, declared_name_width))); }

}  // namespace

bool Usage::use_file(FileReference file, DictionaryCache& dictionary) {
  const std::string_view label = left(file.name, label_width);
  std::string key = upper(label);
  if (const auto known = tfu.find(key); known != tfu.end()) {
    known->second.dfnfnc |= file.related;
    return false;
  }
  if (dictionary.find_file(label) == nullptr) return false;
  tfu.emplace(std::move(key), UsedFile{.lblfil = std::string(label), .dfnfnc = file.related});
  return true;
}

void Usage::declare_file(std::string_view name, DictionaryCache& dictionary) {
  if (dictionary.find_file(name) != nullptr) qbr.insert(declared_name(name));
}

void Usage::declare_functions_in(std::string_view line, DictionaryCache& dictionary) {
  for (const std::string_view word : function_words(line)) {
    const Frf* const function = dictionary.find_function(word);
    if (function == nullptr) continue;
    const std::string& prototype = blank(function->prototipo) ? function->explicacion.str() : function->prototipo.str();
    qfr.try_emplace(declared_name(function->nombre_f), clip(left(prototype, prototype_width)));
  }
}

}  // namespace quor
