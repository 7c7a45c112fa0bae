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
  std::vector<std::string> arguments;  // the first names the program; a bare name is sought as program_file says
  std::string folder;                  // empty: the current folder
  std::string input = "/dev/null";
  // Files in a folder that only this account may enter, such as a PrivateFolder: the module's other files are the
  // writer's to write.
  std::string output = "/dev/null";
  std::string errors = "/dev/null";
};

// The file that a name given to run stands for. A bare name is sought in the PATH's absolute folders, then in the
// running program's own: never in the current folder, where others may share the workspace. Throws UntrustedFile
// for a file that another account could have put or changed, and FileError when there is none.
std::string program_file(const std::string& name);

// Each of these throws FileError when the program can't be started, and UntrustedFile when it may not. The program
// has this process's environment, but for a PATH of absolute folders alone and none of the connection's secrets.

// The exit status; nothing when the limit passed first, and then the program and its children are stopped.
std::optional<int> run_program(const Program& program, std::chrono::milliseconds limit);

// What a program writes on its standard output, up to `most` bytes: one that would write more is stopped then, and
// so is one that outlasts the limit, with no status.
struct Output {
  std::optional<int> status;
  std::string bytes;
  bool too_long = false;
};
Output run_for_output(const Program& program, std::chrono::milliseconds limit, std::size_t most);

// Leaves the program running. The exit status comes back only if it ends within `patience`.
std::optional<int> start_program(const Program& program, std::chrono::milliseconds patience = {});

// The operating-system account of this process, or the one of that number.
std::string account_name();
std::string account_name(uid_t id);

}  // namespace quor
