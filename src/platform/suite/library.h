#pragma once

#include "platform/ui/managers.h"

namespace quor {

// What a library of the suite knows between its INIT and its KILL.
struct Library {
  void init(const ErrorManager* host_errors, const IniManager* host_ini) { *this = {true, host_errors, host_ini}; }
  void kill() { *this = {}; }

  void report(std::string_view text) const { (errors != nullptr ? *errors : file_errors()).report(text); }

  bool running = false;
  const ErrorManager* errors = nullptr;
  const IniManager* ini = nullptr;
};

}  // namespace quor
