// The suite's files are Windows-1252; memory is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quor {

bool is_utf8(std::string_view bytes);

// Valid UTF-8 is taken as it stands, anything else as Windows-1252.
std::string decode(std::string_view bytes);

// A character that the code page lacks becomes "?".
std::string to_windows_1252(std::string_view text);

std::u32string code_points(std::string_view text);

}  // namespace quor
