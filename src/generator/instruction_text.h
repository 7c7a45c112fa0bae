// A policy's instruction text, line by line.
#pragma once

#include "generator/model.h"
#include "generator/scans.h"

namespace quor {

// A line ends at CR LF, or at either alone. A text that ends in one has an empty last line. The lines refer to `text`.
std::vector<std::string_view> instruction_lines(std::string_view text);

// Libraries that used to be loaded through o_ErrDLL are now called by name. Any other line stays as it is.
std::string with_direct_call(std::string_view line);

// The word CODE, where a procedure's data ends.
bool starts_code(const ScannedLine& line);

struct LocalProcedure {
  std::string prototype;  // for the program's map
  std::string heading;    // the line for the module, where a function's return type is a comment
};

std::optional<LocalProcedure> local_procedure(const ScannedLine& line);

}  // namespace quor
