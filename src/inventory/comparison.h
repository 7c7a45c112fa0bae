// Reads the value that one line of source compares a variable with.
#pragma once

#include <optional>

#include "inventory/source_text.h"

namespace quor {

// Where on its line the other operand stands.
struct Comparison {
  std::string_view operand_in(const SourceLine& line) const { return line.written.substr(from, to - from); }

  std::string_view sign;  // ">=", "<>", …; empty in a CASE, and where the variable is tested as a flag
  std::size_t from = 0;
  std::size_t to = 0;
};

// The comparison of the variable that stands at `start`: the sign after it in its term, else the one before it.
Comparison comparison_of(const SourceLine& line, std::size_t start);
// The first value of the OF or OROF clause that the line begins with.
std::optional<Comparison> clause_of(const SourceLine& line);

// "5 Mayor o Igual", "Blanco", "Boleano": the operand's quoted text, or else all of it without blanks.
std::string compared_value(const SourceLine& line, const Comparison& comparison);

// Whether the line has this word outside quotes, and after a blank: in the first column it would be a label.
bool has_keyword(const SourceLine& line, std::string_view keyword);
// Whether its last word is an END or a full stop.
bool closes_block(const SourceLine& line);

}  // namespace quor
