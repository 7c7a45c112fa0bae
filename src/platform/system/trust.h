// What this process runs or loads must be a file that no other account could have put there or changed.
#pragma once

#include <string>

#include "platform/system/disk.h"

namespace quor {

// Names the program, the folder above it that gave it away if it wasn't the file itself, and that one's owner.
class UntrustedFile : public FileError {
 public:
  UntrustedFile(std::string program, std::string folder, std::string owner, bool writable_by_others);
  const char* what() const noexcept override { return reason_.c_str(); }

 private:
  std::string reason_;
};

// The file's real path, once it and every folder above it belong to this account or to the superuser, and nobody
// else may write them. A folder that anybody may write counts when it is the superuser's and keeps each entry to its
// owner, as /tmp does. Throws UntrustedFile, or FileError when there is no such file. Paths here are native.
std::string trusted_path(const std::string& file);

}  // namespace quor
