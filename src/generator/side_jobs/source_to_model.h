// A procedure's source, turned back into the user model that generates it.
#pragma once

#include <string>
#include <vector>

namespace quor {

struct RebuiltModel {
  std::string name;  // of the procedure and of the model's one section; empty when the source is no procedure's
  std::vector<std::string> lines;
  bool complete = true;  // false: an %IniCaseModule% has no end marker, so the lines after it are missing
};

RebuiltModel model_of_source(const std::vector<std::string>& source);

}  // namespace quor
