#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quor {

// Sections and keys match in any letter case. The file is read at each call, since others write it too.
class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  std::string get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // Keeps every other line. Throws FileError, and the file is then as it was.
  void put(std::string_view section, std::string_view key, std::string_view value) const;

 private:
  std::vector<std::string> lines() const;

  std::string path_;
};

}  // namespace quor
