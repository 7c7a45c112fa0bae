/*
 * Holds the small text tools with which source lines are searched and cut. Searches use the
 * capitals, and the offsets found then cut the line as written, so both views must stay the same
 * length.
 */
#include "inventory/source_text.h"

#include <cctype>

namespace quor {

Origin origin_of(std::string_view type) {
  return upper(clip(type)).ends_with("DLL") ? Origin::libraries : Origin::programs;
}

// Bytes from 0x80 up count as letters, which keeps accented names whole. The cast matters because
// isalnum doesn't accept negative values.
bool is_name_character(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code >= 0x80 || std::isalnum(code) != 0 || byte == '_' || byte == ':';
}

bool begins_main_program(const SourceLine& first) {
  std::string word;
  bool quoted = false;
  for (const char byte : first.capitals) {
    if (!quoted && is_name_character(byte)) {
      word += byte;
      continue;
    }
    if (std::exchange(word, {}) == "PROGRAM") return true;
    if (byte == '\'') quoted = !quoted;
  }
  return word == "PROGRAM";
}

std::string member_program(const SourceLine& line, Origin origin) {
  // The line must contain MEMBER(. From MEMBER('ventas.clw') programs get ventas, and libraries
  // get ventas.clw.
  const std::string_view rest = mid(line.written.substr(line.find("MEMBER(")), length("MEMBER('"));
  const std::size_t end = rest.find_first_of(origin == Origin::programs ? ".'" : "'");
  return end == nowhere ? "" : std::string(clip(rest.substr(0, end)));
}

std::string with_quotes_filled(std::string_view text) {
  std::string filled(text);
  for (bool quoted = false; char& byte : filled) {
    if (byte == '\'') quoted = !quoted;
    if (quoted) byte = '\'';
  }
  return filled;
}

// With "," as ender, "f(a,b),c" gives 6: the comma inside the parentheses is passed over.
std::size_t balanced_size(std::string_view text, std::string_view enders) {
  int depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    depth += int{text[at] == '('} - int{text[at] == ')'};
    if (depth < 0 || (depth == 0 && enders.find(text[at]) != nowhere)) return at;
  }
  return text.size();
}

std::string quita_comillas(std::string_view text) {
  std::string bare(text);
  std::erase_if(bare, [](char byte) { return byte == '\'' || byte == ' '; });
  return bare;
}

}  // namespace quor
