/*
 * Loads a library from its full path, asks its `quor_export` for a procedure and runs that,
 * reporting each outcome as a call_result.
 */
#include "platform/system/libraries.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>

#include "platform/system/paths.h"
#include "platform/system/trust.h"

namespace quor {

int call_by_name(std::string_view library, std::string_view procedure) {
  // A bare name would be sought in the system's folders.
  const std::string file = trusted_path(std::filesystem::absolute(native_path(library)));
  // RTLD_NOW makes a library with unresolved functions fail here, not midway through its
  // procedure. `loaded` closes it on return, after the call below.
  const std::unique_ptr<void, int (*)(void*)> loaded(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL), dlclose);
  if (!loaded) return call_result::not_a_library;

  const auto find = reinterpret_cast<void* (*)(const char*)>(dlsym(loaded.get(), "quor_export"));
  void* const address = find != nullptr ? find(std::string(procedure).c_str()) : nullptr;
  if (address == nullptr) return call_result::no_such_procedure;
  reinterpret_cast<void (*)()>(address)();
  return call_result::called;
}

}  // namespace quor
