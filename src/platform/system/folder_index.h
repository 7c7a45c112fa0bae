// Finds a name in any letter case without reading its folder each time. Paths here are native.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace quor {

// What can't be read is left out; the second tells why.
std::vector<std::string> names_in(const std::string& folder);
std::vector<std::string> names_in(const std::string& folder, std::error_code& unreadable);

// `status` is the folder's, as stat gave it: a folder is known by its file number, whatever the spelling of its path.
std::optional<std::string> find_in_any_case(const std::string& folder, const struct stat& status,
                                            const std::string& name);

}  // namespace quor
