// The dictionary's rows as declarations of the suite's language.
#pragma once

#include "platform/suite/tables/dictionary.h"

namespace quor {

// A file with its keys and fields, each in declaration order.
struct DictionaryFile {
  Vrf file;
  std::vector<Vrk> keys;
  std::vector<Vrh> fields;
};

DictionaryFile read_dictionary_file(const Vrf& file);

inline bool is_infotype(const Vrf& file) { return file.indinfotipo == "1"; }

// The word that a declaration begins with, in upper case: STRING for "String(20),NAME('VENDEDOR')".
std::string type_word(std::string_view declaration);

inline bool opens_group(std::string_view declaration) {
  const std::string word = type_word(declaration);
  return word == "GROUP" || word == "QUEUE";
}
inline bool closes_group(std::string_view declaration) { return type_word(declaration) == "END"; }
inline bool is_memo(std::string_view declaration) { return type_word(declaration) == "MEMO"; }

// The label in a column of that width, then the declaration. A long label stays whole, with a blank after it.
std::string declaration_line(std::string_view label, std::size_t width, std::string_view declaration);

// The file's whole declaration, as its include file holds it.
std::vector<std::string> include_lines(const DictionaryFile& declared);

}  // namespace quor
