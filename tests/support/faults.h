#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/database/database.h"
#include "platform/system/disk_operations.h"

namespace quor {

// The writer's own operations, which tests wrap.
using writer::Disk;
using writer::Place;
using writer::use_disk;

// While this lives, the Nth operation on the disk or the database fails. Run with N = 1, 2, … until !struck().
class Fault final : private Disk {
 public:
  enum Outcome : std::uint8_t { error, death };  // death: the process is killed, halfway through if it is writing

  Fault(int nth, Connector real, Outcome outcome = error);
  Fault(const Fault&) = delete;
  Fault& operator=(const Fault&) = delete;
  ~Fault() override;

  bool struck() const { return countdown_ <= 0; }

 private:
  class FaultyConnection;

  bool strikes();

  std::size_t read(const Descriptor& file, const std::string& path, std::span<char> buffer) override;
  void write(const Descriptor& file, const std::string& path, std::string_view bytes) override;
  void sync(const Descriptor& file, const std::string& path) override;
  void rename(const Place& from, const Place& to, Existing existing) override;
  void link(const Descriptor& file, const Place& to) override;
  void remove(const Place& file) override;

  int countdown_;
  Connector real_;
  Outcome outcome_;
};

// While this lives, notes each statement of which `noting` words a line. It is given the statement, its parameters,
// what it did, and a way to ask the real connection more.
class StatementLog final {
 public:
  using Ask = std::function<Result(std::string_view statement, const Values& parameters)>;
  using Noting = std::function<std::optional<std::string>(std::string_view statement, const Values& parameters,
                                                          const Result& done, const Ask& ask)>;

  StatementLog(Connector real, Noting noting);
  StatementLog(const StatementLog&) = delete;
  StatementLog& operator=(const StatementLog&) = delete;
  ~StatementLog();

  // One line each.
  std::string lines() const;

 private:
  class NotingConnection;

  Connector real_;
  Noting noting_;
  std::vector<std::string> lines_;
};

// Each statement that writes a row, with its parameters: a row written again as it was counts too.
StatementLog::Noting writes();
// Each statement whose plan, as SQLite tells it, walks a whole table or index, with those steps of its plan.
StatementLog::Noting scans();

}  // namespace quor
