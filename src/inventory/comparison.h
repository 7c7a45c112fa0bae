// Reads the value that one line of source compares a variable with.
#pragma once

#include "inventory/source_text.h"

namespace quor {

// Where on its line a value is to be sought.
struct Comparison {
  std::string_view sign;  // ">=", "<>", …; empty in a CASE, and where the variable is tested as a flag
  std::size_t from = 0;
  std::size_t to = nowhere;
};

// The comparison of the variable that stands at [start, end): the first sign after it, else the first before it.
Comparison comparison_of(const SourceLine& line, std::size_t start, std::size_t end);

struct ComparedValue {
  std::string text;                 // "5 Mayor o Igual", "Blanco", "Boleano"
  std::string unquoted;             // what stood before any digit, without its blanks
  std::size_t next_term = nowhere;  // the " AND" that ended the search for a number
};

// A quoted text, else a number, else whatever else stands there.
ComparedValue compared_value(const SourceLine& line, const Comparison& comparison);

// Whether a full stop, which closes a block, stands at or after `from`. A decimal point is none.
bool has_full_stop(std::string_view line, std::size_t from);

}  // namespace quor
