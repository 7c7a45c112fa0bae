#include "platform/database/spanish_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace quor::spanish {
namespace {

struct Group {
  std::u32string_view small;  // each of them, and its capital
  std::string_view found_as;
  std::string_view sorted_as;  // ñ after n and before o, since "~" sorts after z; þ after z, ƒ after f
};

constexpr Group groups[] = {
    {U"àáâãäåª", "a", "a"}, {U"æ", "ae", "ae"},  {U"ç", "c", "c"},  {U"èéêë", "e", "e"},
    {U"ìíîï", "i", "i"},    {U"ð", "d", "d"},    {U"ñ", "ñ", "n~"}, {U"òóôõöøº", "o", "o"},
    {U"œ", "oe", "oe"},     {U"ùúûü", "u", "u"}, {U"ýÿ", "y", "y"}, {U"þ", "þ", "z~"},
    {U"ß", "ss", "ss"},     {U"š", "s", "s"},    {U"ž", "z", "z"},  {U"ƒ", "ƒ", "f~"},
};

char32_t capital_of(char32_t small) {
  switch (small) {
    case U'ÿ': return U'Ÿ';
    case U'š': return U'Š';
    case U'ž': return U'Ž';
    case U'œ': return U'Œ';
    case U'ß':
    case U'ƒ':
    case U'ª':
    case U'º': return 0;
    default: return small - 0x20;  // Latin-1
  }
}

// The letters that fold lie below this, written in two bytes.
constexpr char32_t beyond = 0x200;

struct Entry {
  std::string_view found_as;
  std::string_view sorted_as;
  std::string small;
};

std::string utf8(char32_t code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

struct Table {
  std::vector<Letter> letters;
  std::array<Entry, beyond> entries{};
  std::array<char, 128> ascii{};  // as a sort key has each byte below 128

  Table() {
    for (int byte = 0; byte < 128; ++byte)
      ascii[byte] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
    for (const Group& group : groups) {
      for (const char32_t small : group.small) {
        for (const char32_t code : {small, capital_of(small)}) {
          if (code == 0) continue;
          letters.push_back({code, group.found_as, group.sorted_as});
          entries[code] = {group.found_as, group.sorted_as, utf8(small)};
        }
      }
    }
  }
};

// Made on first use: the engines' dialects ask for it while the program starts.
const Table& table() {
  static const Table made;
  return made;
}

// The two-byte letter that starts `at`, if it is one that folds.
const Entry* entry_at(const unsigned char* at, const unsigned char* end) {
  if (*at < 0xC2 || *at > 0xC7 || at + 1 == end || (at[1] & 0xC0) != 0x80) return nullptr;
  const Entry& entry = table().entries[((*at & 0x1F) << 6) | (at[1] & 0x3F)];
  return entry.sorted_as.empty() ? nullptr : &entry;
}

// The bytes of a text's sort key, one at a time, made as they are asked for.
class SortKey {
 public:
  explicit SortKey(std::string_view text)
      : at_(reinterpret_cast<const unsigned char*>(text.data())), end_(at_ + text.size()) {
    while (end_ != at_ && end_[-1] == ' ') --end_;
  }

  // -1 past the end.
  int next() {
    if (!pending_.empty()) return take_pending();
    if (at_ == end_) return -1;
    if (*at_ < 0x80) return static_cast<unsigned char>(ascii_[*at_++]);
    if (const Entry* entry = entry_at(at_, end_)) {
      at_ += 2;
      pending_ = entry->sorted_as;
      return take_pending();
    }
    return *at_++;
  }

 private:
  int take_pending() {
    const auto byte = static_cast<unsigned char>(pending_.front());
    pending_.remove_prefix(1);
    return byte;
  }

  const unsigned char* at_;
  const unsigned char* end_;
  std::string_view pending_;
  const std::array<char, 128>& ascii_ = table().ascii;
};

// Each letter as `as` has it, the others as they stand.
template <class As>
std::string each_letter(std::string_view text, As as) {
  std::string result;
  result.reserve(text.size());
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = at + text.size();
  while (at != end) {
    if (*at < 0x80) {
      result += table().ascii[*at++];
    } else if (const Entry* entry = entry_at(at, end)) {
      result += as(*entry);
      at += 2;
    } else {
      result += static_cast<char>(*at++);
    }
  }
  return result;
}

}  // namespace

std::span<const Letter> letters() { return table().letters; }

std::string folded(std::string_view text) {
  return each_letter(text, [](const Entry& entry) { return entry.found_as; });
}

std::string sort_key(std::string_view text) {
  std::string key;
  SortKey bytes(text);
  for (int byte = bytes.next(); byte >= 0; byte = bytes.next()) key += static_cast<char>(byte);
  return key;
}

int compare(std::string_view a, std::string_view b) {
  if (a == b) return 0;  // the most common case in an index of many rows to one parent
  SortKey first(a);
  SortKey second(b);
  for (;;) {
    const int x = first.next();
    const int y = second.next();
    if (x != y) return x < y ? -1 : 1;
    if (x < 0) break;
  }
  const int bytes = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (bytes != 0) return bytes;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A sort key is made of small letters of its own, the others' bytes and "~"; their capitals come first in bytes, and
// any other spelling of the same key begins with a greater byte at the first place where it differs.
std::string first_of_its_kind(std::string_view text) {
  std::string first = sort_key(text);
  for (char& byte : first) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 32);
  }
  return first;
}

bool same_spelling(std::string_view a, std::string_view b) {
  const auto small = [](std::string_view text) {
    return each_letter(text, [](const Entry& entry) -> std::string_view { return entry.small; });
  };
  return small(a) == small(b);
}

}  // namespace quor::spanish
