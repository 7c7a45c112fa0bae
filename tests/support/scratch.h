#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/server.h"

namespace quor {

// An empty folder that is the current one while this lives, and a database of its own for it: on the test
// server, when there is one.
class Scratch {
 public:
  Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch();

  std::string database_url() const { return on_server_ ? on_server_->url() : folder_ + "/quor.db"; }
  void sign_in() const;

  // Copies the sample workspace here. Gives the scripts that load it, in order.
  std::vector<std::string> copy_sample() const;

 private:
  std::string previous_;
  std::string path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  std::string folder_;
  std::optional<ServerDatabase> on_server_;
};

// Into the current folder, where the tools menu looks for it.
void install_tude();

// The bytes as they stand, under a native name whose folders are made as needed.
void put_file(const std::string& name, std::string_view bytes);
// A shell script that only its owner may run or change.
void put_program(const std::string& name, std::string_view commands);
// The same in a folder of the scratch that comes first on the PATH until the scratch goes.
void put_program_on_path(const std::string& name, std::string_view commands);
// As if a second account had put the file there: it becomes nobody's.
void hand_to_another_account(const std::string& name);

// While it lives, the modes of files bind this thread as they bind any account, the superuser too.
class BoundByModes {
 public:
  BoundByModes();
  BoundByModes(const BoundByModes&) = delete;
  BoundByModes& operator=(const BoundByModes&) = delete;
  ~BoundByModes();

 private:
  std::array<std::uint32_t, 2> effective_{};
};

}  // namespace quor
