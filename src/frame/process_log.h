#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/temporary_file.h"

namespace quor {

// The log RRU of one long process. It starts anew with `title` and the line that names the user.
class ProcessLog {
 public:
  explicit ProcessLog(std::string_view title);
  // The device, number and time of change of the log's file; all 0 when there is none.
  using Found = std::array<std::uint64_t, 4>;

  ProcessLog(const ProcessLog&) = delete;
  ProcessLog& operator=(const ProcessLog&) = delete;
  ~ProcessLog();

  // A further header line, which alone is no reason to show the log.
  void add_header(std::string_view line);

  // Ends the process: puts the log in place, and opens it if it logged anything; otherwise it is left empty.
  void show();

 private:
  friend void log_line(std::string_view line);

  void start_empty() noexcept;
  void flush() noexcept;
  void put_in_place() noexcept;

  ProcessLog* outer_;
  OpenFolders folders_;  // for the whole run
  Found found_;
  std::optional<TemporaryFile> file_;  // until it is in place
  std::string unwritten_;
  bool has_entries_ = false;
  std::optional<FileError> failure_;
};

// Adds a line to the log of the process that runs on this thread. Without one the line is lost.
void log_line(std::string_view line);

}  // namespace quor
