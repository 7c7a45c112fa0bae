#pragma once

#include <set>

#include "platform/ui/managers.h"

namespace quor {

// What a library of the suite knows between its INIT and its KILL.
// Its members are defined in the platform, which outlives the module that calls INIT and KILL.
struct Library {
  void init(const ErrorManager* host_errors, const IniManager* host_ini);
  void kill();

  void report(std::string_view text) const { (errors != nullptr ? *errors : file_errors()).report(text); }
  // For a failure that each item of a run would meet again: the user hears of it the first time only.
  void report_once(std::string_view text);

  bool running = false;
  const ErrorManager* errors = nullptr;
  const IniManager* ini = nullptr;
  std::set<std::string, std::less<>> told;
};

}  // namespace quor
