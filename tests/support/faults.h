#pragma once

#include <functional>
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

// While this lives, notes each statement that writes a row: a row written again as it was counts too.
class WriteLog final {
 public:
  explicit WriteLog(Connector real);
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;
  ~WriteLog();

  // One line each, with its parameters.
  std::string written() const;

 private:
  class NotingConnection;

  Connector real_;
  std::vector<std::string> statements_;
};

// While this lives, notes each statement whose plan, as SQLite tells it, walks a whole table or index.
class ScanLog final {
 public:
  explicit ScanLog(Connector real);
  ScanLog(const ScanLog&) = delete;
  ScanLog& operator=(const ScanLog&) = delete;
  ~ScanLog();

  // One line each: the statement, then those steps of its plan.
  std::string scans() const;

 private:
  class PlanningConnection;

  Connector real_;
  std::vector<std::string> statements_;
};

}  // namespace quor
