#pragma once

#include "inventory/source_text.h"
#include "platform/system/files.h"

namespace quor {

// The lines of a module's source that the scanners look at. Comment lines, includes and the statements that fill a
// line of the process log are left out. A main program has none.
class ModuleCode {
 public:
  static constexpr std::size_t line_width = LineReader::widest_line;

  // A file that can't be opened has no lines either. Throws FileError when it fails while it is read.
  static ModuleCode read(std::string_view path);

  // False when the rest of the source is not to be read.
  bool take(std::string_view text);
  // They refer to this object.
  std::vector<SourceLine> lines() const&;
  std::vector<SourceLine> lines() const&& = delete;

 private:
  bool passes_over(const SourceLine& line);

  std::string written_;  // the lines, run together
  std::string capitals_;
  std::vector<std::size_t> ends_;
  bool at_start_ = true;
  bool in_log_block_ = false;
};

}  // namespace quor
