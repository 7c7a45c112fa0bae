// The objects that a library keeps for itself, or takes from its host.
#pragma once

#include <map>

#include "platform/system/ini_file.h"
#include "platform/ui/window.h"

namespace quor {

// Tells the user of errors. A host may derive its own.
class ErrorManager {
 public:
  virtual ~ErrorManager() = default;

  virtual void report(std::string_view text) const;

  // The procedure running on the calling thread, which reports name. Gives the one before.
  std::string set_procedure(std::string name) const;
  const std::string& procedure() const;
};

// The error manager through which the calling thread's tables report a refused write. Null: a plain one.
void set_file_errors(const ErrorManager* errors);
const ErrorManager& file_errors();

// Keeps settings from one day to the next.
class IniManager {
 public:
  explicit IniManager(std::string path) : file_(std::move(path)) {}

  std::string fetch(std::string_view section, std::string_view key, std::string_view fallback = {}) const {
    return file_.get(section, key, fallback);
  }
  // Tells the user when it fails.
  void update(std::string_view section, std::string_view key, std::string_view value) const;

 private:
  IniFile file_;
};

// Replaces the texts that it has a translation for.
class Translator {
 public:
  explicit Translator(std::map<std::string, std::string> translations = {}) : translations_(std::move(translations)) {}

  std::string translate(const std::string& text) const;
  void translate(Window& window) const;

 private:
  std::map<std::string, std::string> translations_;
};

}  // namespace quor
