// QYV55, the suite's framework library: rights and help.
#pragma once

#include <optional>
#include <vector>

#include "platform/suite/host_values.h"

namespace quor {

// The user's rights on a procedure, also left in qyv.rights. One who may not run it is told so, and gets nothing.
std::optional<Rights> o_verifi(std::string_view user, std::string_view application, std::string_view procedure);

// Whether any control of the procedure has a restriction, for any group.
bool leerspr(std::string_view application, std::string_view procedure);

struct ControlRight {
  Text<1> sccnoejec;  // "1" always restricted, "2" while a row is changed
  Text<1> sccver;     // "D" disabled, else hidden
};
ControlRight leerscc(std::string_view application, std::string_view procedure, std::string_view control,
                     std::string_view group);

// The rights editor, for the procedure named in qyv.proceso and its controls; it can be turned to any other's name.
// The caller has just checked "QYV045": one who may only view it changes nothing.
void qyv045(const std::vector<std::string>& controls);

// Opens the current version of a help document, or says that there is none.
void o_traertf(std::string_view document, std::string_view application, std::string_view program,
               std::string_view procedure);

}  // namespace quor
