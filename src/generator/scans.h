// The names in a line of source that may be dictionary files or functions. They refer to the line.
#pragma once

#include <string_view>
#include <vector>

namespace quor {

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

  // From left to right.
  std::vector<FileReference> scan(std::string_view line);

 private:
  ScanRules rules_;
  bool after_relation_ = false;
};

// The words outside quotes, but for the files' use counters.
std::vector<std::string_view> function_words(std::string_view line);

}  // namespace quor
