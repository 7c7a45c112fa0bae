/*
 * Reads the dictionary tables on demand and answers later questions from memory. Files and
 * functions are loaded as whole tables, keys and fields one file at a time. What is handed out
 * points into the maps, whose entries are neither changed nor removed here, so it holds as long as
 * the cache does.
 */
#include "generator/dictionary_cache.h"

#include <ranges>

#include "generator/not_generated.h"

namespace quor {
namespace {

std::string key_of(std::string_view name) { return upper(clip(name)); }

constexpr std::size_t longest_shape = 63;

// Lengths 0 to 62 have a bit each and longer names share bit 63; without the cap, a shift by 64 or
// more would be undefined.
std::uint64_t shape_bit(std::string_view name) { return std::uint64_t{1} << std::min(name.size(), longest_shape); }

template <class Record, class Name>
DictionaryCache::ByName<Record> read_all(const Key& key, Name Record::* name) {
  DictionaryCache::ByName<Record> all;
  for (const Record& row : read_or_give_up([&] { return Record::table.rows(key); }))
    all.emplace(key_of(row.*name), row);
  return all;
}

template <class Record>
const Record* find_in(const DictionaryCache::ByName<Record>& all, std::string_view key) {
  const auto found = all.find(key);
  return found == all.end() ? nullptr : &found->second;
}

template <class Record>
const std::vector<Record>& rows_of(DictionaryCache::ByName<std::vector<Record>>& known, const Key& key,
                                   std::string_view code) {
  // An empty result is kept too, so a file without rows is read once. A read that throws stores
  // nothing.
  if (const auto rows = known.find(key_of(code)); rows != known.end()) return rows->second;
  return known.emplace(key_of(code), read_or_give_up([&] { return Record::table.rows(key, {code}); })).first->second;
}

}  // namespace

const Vrf* DictionaryCache::find_file(std::string_view code) {
  if (!files_) files_ = read_all(Vrf::vrfllave, &Vrf::archivo);
  return find_in(*files_, key_of(code));
}

const Frf* DictionaryCache::find_function(std::string_view upper_name) {
  if (!functions_) {
    functions_ = read_all(Frf::frfllave, &Frf::nombre_f);
    for (const std::string& name : std::views::keys(*functions_)) {
      if (!name.empty()) function_shapes_[static_cast<unsigned char>(name.front())] |= shape_bit(name);
    }
  }
  // A clear bit proves absence, a set one does not: if "CLIP" is the only function under C,
  // "CASES" stops here, while "CODE" passes and is then looked up.
  if (!upper_name.empty() &&
      (function_shapes_[static_cast<unsigned char>(upper_name.front())] & shape_bit(upper_name)) == 0)
    return nullptr;
  return find_in(*functions_, upper_name);
}

const std::vector<Vrk>& DictionaryCache::keys_of(std::string_view code) { return rows_of(keys_, Vrk::vrkllave, code); }

const std::vector<Vrh>& DictionaryCache::fields_of(std::string_view code) {
  return rows_of(fields_, Vrh::vrhllave, code);
}

}  // namespace quor
