// The Spanish order of texts, as the SQLite collation SPANISH computes it for the indexes, in the module and in the
// loadable extension that lets other programs write the same file. Standard C++ only, and one pass over each text.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quor::spanish {

// One letter of Windows-1252 that is folded: as a search compares it and as a list sorts it.
struct Letter {
  char32_t code;
  std::string_view found_as;
  std::string_view sorted_as;
};

// Every letter that folds to something other than itself, its capitals included.
std::span<const Letter> letters();

// Letter case and accents aside; ñ stays a letter of its own.
std::string folded(std::string_view text);
// What a list sorts by first: `folded`, with ñ after n, blanks at the end aside.
std::string sort_key(std::string_view text);
// By the sort key, then byte by byte: a total order. Below zero when `a` comes first.
int compare(std::string_view a, std::string_view b);
// The text that comes first among those of the same sort key as `text`.
std::string first_of_its_kind(std::string_view text);
// Equal in their letters and accents, letter case aside.
bool same_spelling(std::string_view a, std::string_view b);

}  // namespace quor::spanish
