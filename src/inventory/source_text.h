// What the readers of the suite's sources have in common.
#pragma once

#include "platform/system/text.h"

namespace quor {

inline constexpr std::size_t nowhere = std::string_view::npos;

// A line without its trailing blanks. Words are sought in capitals, and values cut from the line as written.
struct SourceLine {
  std::size_t find(std::string_view word, std::size_t from = 0) const { return capitals.find(word, from); }
  bool has(std::string_view word) const { return find(word) != nowhere; }
  bool blank_before(std::size_t offset) const { return offset != nowhere && offset > 0 && written[offset - 1] == ' '; }
  // Up to an offset, without trailing blanks.
  SourceLine before(std::size_t offset) const {
    return {clip(written.substr(0, offset)), clip(capitals.substr(0, offset))};
  }
  // An offset as the trace tells it: in characters from 1, or 0 for nowhere.
  std::size_t column(std::size_t offset) const { return offset == nowhere ? 0 : length(written.substr(0, offset)) + 1; }

  std::string_view written;
  std::string_view capitals;  // with the same offsets
};

// Whose sources a folder holds.
enum class Origin : std::uint8_t { programs, libraries };

// The types whose names end in "Dll" are the libraries'.
Origin origin_of(std::string_view type);

bool is_name_character(char byte);

// Whether a source that begins with this line is an application's main module.
bool begins_main_program(const SourceLine& first);

// The program that the line's MEMBER statement names: a main program's without its extension.
std::string member_program(const SourceLine& line, Origin origin);

// The text with a quote in place of every quoted byte, so that nothing sought is found inside quotes.
std::string with_quotes_filled(std::string_view text);

// How far the text goes before one of `enders` outside parentheses, or before a ")" that it didn't open.
std::size_t balanced_size(std::string_view text, std::string_view enders = {});

std::string quita_comillas(std::string_view text);  // and its blanks

}  // namespace quor
