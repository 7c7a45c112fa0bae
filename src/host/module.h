#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quor {

using FindExport = void* (*)(const char* name);

// Calls an export with arguments given as texts; those left out are empty or 0. Gives the reason when it can't.
std::optional<std::string> call_export(FindExport find, std::string_view name, std::vector<std::string> arguments = {});

// libquor.so, loaded and initialised while this lives.
class Module {
 public:
  // Throws HostError.
  Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module();

  FindExport exports() const { return find_; }

 private:
  void* library_;
  FindExport find_ = nullptr;
};

}  // namespace quor
