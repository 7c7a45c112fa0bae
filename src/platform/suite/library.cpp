/*
 * Starts and ends a library's state and filters repeated reports, with one mutex for all
 * instances.
 */
#include "platform/suite/library.h"

#include <mutex>

namespace quor {
namespace {

std::mutex told_mutex;

}  // namespace

void Library::init(const ErrorManager* host_errors, const IniManager* host_ini) {
  const std::scoped_lock lock(told_mutex);
  *this = {true, host_errors, host_ini};
}

void Library::kill() {
  const std::scoped_lock lock(told_mutex);
  *this = {};
}

void Library::report_once(std::string_view text) {
  // The lock ends with the `if`, so `report` runs without holding it.
  if (const std::scoped_lock lock(told_mutex); !told.emplace(text).second) return;
  report(text);
}

}  // namespace quor
