// Programs start from an argument list, never through a shell, and only from a trusted file (trust.h). Paths here
// are native.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quor {

struct Program {
  std::vector<std::string> arguments;  // the first names the program; a bare name is sought on the PATH
  std::string folder;                  // empty: the current folder
  std::string input = "/dev/null";
  std::string output = "/dev/null";
  std::string errors = "/dev/null";
};

// Each of these throws FileError when the program can't be started, and UntrustedFile when it may not.

// The exit status; nothing when the limit passed first, and then the program and its children are stopped.
std::optional<int> run_program(const Program& program, std::chrono::milliseconds limit);

// Leaves the program running. The exit status comes back only if it ends within `patience`.
std::optional<int> start_program(const Program& program, std::chrono::milliseconds patience = {});

// The operating-system account of this process, or the one of that number.
std::string account_name();
std::string account_name(uid_t id);

}  // namespace quor
