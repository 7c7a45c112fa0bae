#pragma once

#include <memory>
#include <mutex>
#include <set>

#include "platform/ui/managers.h"

namespace quor {

// What a library of the suite knows between its INIT and its KILL.
struct Library {
  void init(const ErrorManager* host_errors, const IniManager* host_ini) { *this = {true, host_errors, host_ini}; }
  void kill() { *this = {}; }

  void report(std::string_view text) const { (errors != nullptr ? *errors : file_errors()).report(text); }
  // For a failure that each item of a run would meet again: the user hears of it the first time only.
  void report_once(std::string_view text) const {
    if (std::unique_lock lock(told->mutex); !told->texts.emplace(text).second) return;
    report(text);
  }

  bool running = false;
  const ErrorManager* errors = nullptr;
  const IniManager* ini = nullptr;

  struct Told {
    std::mutex mutex;
    std::set<std::string, std::less<>> texts;
  };
  std::shared_ptr<Told> told = std::make_shared<Told>();
};

}  // namespace quor
