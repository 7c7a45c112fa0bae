#pragma once

#include <string>
#include <string_view>

namespace quor {

// Sections and keys match in any letter case. The file is read at each call, since others write it too.
class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  std::string get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // Keeps the file's encoding, and every other line byte for byte. Throws FileError, and the file is then as it was.
  void put(std::string_view section, std::string_view key, std::string_view value) const;

 private:
  std::string path_;
};

}  // namespace quor
