// The files that a report leaves for other programs. What fails throws FileError, and leaves the earlier ones.
#pragma once

#include "platform/system/documents/printout.h"
#include "platform/system/temporary_file.h"

namespace quor {

// The ".syt" file. It takes the place of an earlier one when it is closed.
class CommaFile {
 public:
  explicit CommaFile(std::string_view base);

  // Each value is followed by a comma. Nothing is quoted.
  void add(const std::vector<std::string>& values);
  void close();

 private:
  void flush();

  TemporaryFile file_;
  std::string unwritten_;
};

// Copies the pages to `base` + 001.wmf, 002.wmf, …, but for those that are empty or gone, and names the copies in
// `base`.wsy after `layout_line`. The copies that an earlier run made, as its list or the record `base`.wmf.own shows,
// are replaced, and those past the new last go. Gives that list's name; nothing when there was no page to copy, and
// then every file stays.
std::optional<std::string> copy_pages(const Printout& printout, std::string_view base, std::string_view layout_line);

}  // namespace quor
