#pragma once

#include <unordered_map>

#include "dictionary/declarations.h"

namespace quor {

// The dictionary as one generator run sees it. Each part is read when it is first asked for; one that the
// database refuses shows the stop box and throws NotGenerated. Names match in any letter case.
class DictionaryCache {
 public:
  const Vrf* find_file(std::string_view code);
  const Frf* find_function(std::string_view name);

  const std::vector<Vrk>& keys_of(std::string_view code);
  const std::vector<Vrh>& fields_of(std::string_view code);

 private:
  template <class T>
  using ByName = std::unordered_map<std::string, T>;

  std::optional<ByName<Vrf>> files_;
  std::optional<ByName<Frf>> functions_;
  ByName<std::vector<Vrk>> keys_;
  ByName<std::vector<Vrh>> fields_;
};

}  // namespace quor
