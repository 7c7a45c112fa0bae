#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "dictionary/declarations.h"

namespace quor {

// The dictionary as one generator run sees it. Each part is read when it is first asked for; one that the
// database refuses shows the stop box and throws NotGenerated. Names are kept in upper case without trailing blanks,
// and a name asked for matches in any letter case.
class DictionaryCache {
 public:
  // FNV-1a: the names are short, and each word of each line is looked up.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      std::uint64_t hash = 14695981039346656037U;
      for (const char byte : name) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211U;
      return hash;
    }
  };
  // Found by a view of the name, with no copy.
  template <class T>
  using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

  const Vrf* find_file(std::string_view code);
  // By a name already kept so, as the words of a line's upper case are.
  const Frf* find_function(std::string_view upper_name);

  const std::vector<Vrk>& keys_of(std::string_view code);
  const std::vector<Vrh>& fields_of(std::string_view code);

 private:
  std::optional<ByName<Vrf>> files_;
  std::optional<ByName<Frf>> functions_;
  // For each first byte, a bit for each length of the names that begin with it, the last for all longer ones. Most
  // words of a line name no function, and this tells so before any hash.
  std::array<std::uint64_t, 256> function_shapes_{};
  ByName<std::vector<Vrk>> keys_;
  ByName<std::vector<Vrh>> fields_;
};

}  // namespace quor
