// Finds a name in any letter case without reading its folder each time. Paths here are native.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quor {

std::vector<std::string> names_in(const std::string& folder);

std::optional<std::string> find_in_any_case(const std::string& folder, const std::string& name);

}  // namespace quor
