// Keywords and connectors. A kind is "P" or "C"; two words are the same only when their letter case is too.
#pragma once

#include "platform/system/files.h"

namespace quor {

struct WordKind {
  std::string_view code;
  std::string_view name;
  std::string_view menu_item;
  std::string_view list_file;
};

inline constexpr WordKind keywords{"P", "PalabraClave", "Palabras Claves", "palabrasclaves.txt"};
inline constexpr WordKind connectors{"C", "Conector", "Conectores", "Conectores.txt"};

// An unknown code has a kind whose texts are all empty.
WordKind word_kind(std::string_view code);

bool has_words(std::string_view kind);
bool word_exists(std::string_view kind, std::string_view word);

enum class OldWords : std::uint8_t { erase, keep };

struct WordImport {
  std::string kind;
  OldWords old_words = OldWords::keep;  // a kept word is not added again
  bool trace = false;
};

// Adds every comma-separated word of the text, in one transaction. Words left out go to the process log.
void import_words(LineReader& text, const WordImport& options);

}  // namespace quor
