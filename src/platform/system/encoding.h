// The suite's files are Windows-1252; memory is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quor {

bool is_utf8(std::string_view bytes);

// Valid UTF-8 is taken as it stands, anything else as Windows-1252.
std::string decode(std::string_view bytes);

// A character that the code page lacks becomes "?".
std::string to_windows_1252(std::string_view text);
// The first such character.
std::optional<char32_t> lacking_in_windows_1252(std::string_view text);

std::u32string code_points(std::string_view text);
void append_utf8(std::string& text, char32_t code);

// That of a file which another program may have written.
struct Encoding {
  std::string_view mark;  // the bytes before the text
  std::string (*decode)(std::string_view bytes);
  std::string (*encode)(std::string_view text);
};

// UTF-8 or UTF-16 where the bytes show it, else Windows-1252.
Encoding encoding_of(std::string_view bytes);

}  // namespace quor
