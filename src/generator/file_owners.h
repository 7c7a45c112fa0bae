#pragma once

#include <map>
#include <optional>

#include "generator/program.h"

namespace quor {

// Which policy's program wrote each file of the generated-source folder. A program's files are those of the policy of
// its code, when it has its project there; one whose policy has a longer code keeps a record beside them instead,
// `<prog>.own`: the policy, then the names of the program's files that are there.
class FileOwners {
 public:
  explicit FileOwners(std::string folder) : folder_(std::move(folder)) {}

  // The first of the program's names that is another policy's, with that policy.
  std::optional<std::pair<std::string, std::string>> taken_name(const PolicyProgram& program, std::string_view policy);
  // After writing: the program's files that are there are the policy's. Throws FileError.
  void remember(const PolicyProgram& program, std::string_view policy);

 private:
  struct Record {
    std::string policy;
    std::vector<std::string> names;  // in upper case, without extension

    bool operator==(const Record&) const = default;
  };

  bool is_there(std::string_view name);
  bool has(const std::string& file);
  std::optional<std::string> owner_of(std::string_view name, std::string_view policy);
  const std::optional<Record>& record_of(const std::string& code);

  std::string folder_;
  std::map<std::string, std::optional<Record>> records_;  // by the program's code in upper case; read once
};

}  // namespace quor
