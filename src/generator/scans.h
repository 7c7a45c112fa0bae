// The names in a line of source that may be dictionary files or functions. They refer to the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/text.h"

namespace quor {

// A line of source beside its upper case, made once for all that read it. The case mapping keeps every offset.
struct ScannedLine {
  ScannedLine() = default;
  explicit ScannedLine(std::string_view line) { assign(line); }

  // Keeps the buffer of the upper case, so that a caller that scans many lines with one allocates once.
  void assign(std::string_view line) {
    text = line;
    assign_upper(upper, line);
  }

  std::string_view text;
  std::string upper;
};

struct FileReference {
  bool operator==(const FileReference&) const = default;

  std::string_view name;
  bool related = false;     // the program needs the file's "Relacion" routine
  bool by_routine = false;  // the name is taken from that routine's
};

// Every scan finds the prefix in EMP:SUELDO and the file in Next(EMP).
struct ScanRules {
  bool relations = false;  // also the file in Do RelacionEMP
  bool managers = false;   // also those in Access:EMP.Open(), EMP{PROP:SQL} and A_EMP:SUELDO; verbs in their exact case
};

namespace scan_rules {
inline constexpr ScanRules user_code{.relations = true};
inline constexpr ScanRules module_output{.managers = true};
inline constexpr ScanRules plain{};
}  // namespace scan_rules

// After a "Do Relacion", prefixes count as related too, on later lines as well, until a verb names a file.
class FileScanner {
 public:
  explicit FileScanner(ScanRules rules) : rules_(rules) {}

  // From left to right. The names refer to the line's text; the list lasts until the next scan, so that each line
  // needn't make one anew.
  const std::vector<FileReference>& scan(const ScannedLine& line);

 private:
  ScanRules rules_;
  bool after_relation_ = false;
  std::vector<FileReference> found_;
};

// The words outside quotes, but for the files' use counters.
std::vector<std::string_view> function_words(std::string_view line);
// The same in place of what `words` held, for a caller that reuses one list for many lines.
void function_words(std::string_view line, std::vector<std::string_view>& words);

}  // namespace quor
