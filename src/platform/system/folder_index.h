// Finds a name in any letter case without reading its folder each time. Paths here are native.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/text.h"

namespace quor {

// What can't be read is left out; the second tells why.
std::vector<std::string> names_in(const std::string& folder);
std::vector<std::string> names_in(const std::string& folder, std::error_code& unreadable);

// One folder's names, found in any letter case.
class FolderNames {
 public:
  explicit FolderNames(const std::vector<std::string>& names);

  bool has(const std::string& name) const { return names_.contains({upper(name), name}); }
  std::optional<std::string> find(const std::string& name) const;
  void add(const std::string& name) { names_.emplace(upper(name), name); }
  void remove(const std::string& name) { names_.erase({upper(name), name}); }

 private:
  std::set<std::pair<std::string, std::string>> names_;  // each in upper case, and as it is spelled
};

// `status` is the folder's, as stat gave it: a folder is known by its file number, whatever the spelling of its path.
std::optional<std::string> find_in_any_case(const std::string& folder, const struct stat& status,
                                            const std::string& name);

}  // namespace quor
