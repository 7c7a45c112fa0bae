// An import or export pattern: one section of a model, with a policy's values and fields in place of its markers.
#pragma once

#include <span>

#include "platform/suite/tables/policies.h"

namespace quor {

// The name that a header gives its section, with the leading "*"; empty when the second "*" is missing.
std::string_view pattern_section_name(std::string_view header);

// The lines below the header of that name, or else below the first line that contains the name, up to the next header.
std::optional<std::span<const std::string>> find_pattern_section(std::span<const std::string> model,
                                                                 std::string_view name);

struct Pattern {
  std::vector<std::string> lines;
  int markers_without_cases = 0;  // asked for cases, and no field had one
};

Pattern make_pattern(std::span<const std::string> section, const Plt& policy, const std::vector<Plx>& fields);

}  // namespace quor
