// A batch file of one line: a program and its arguments. No shell reads it, so only double quotes and "%%" mean
// anything there.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// The argument as a batch line must spell it; nothing when no line can carry it.
std::optional<std::string> batch_argument(std::string_view argument);

// A bare program name is sought as program_file seeks it; what the program tells of errors goes to `errors`.
// Gives what run_program gives. Throws FileError when the file can't be read or the program can't be started.
std::optional<int> run_batch_file(std::string_view path, std::chrono::milliseconds limit,
                                  const std::string& errors = "/dev/null");

}  // namespace quor
