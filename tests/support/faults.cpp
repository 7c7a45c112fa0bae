/*
 * Makes a chosen disk or database operation fail, and records statements, by standing between the
 * code and the real disk or connection. Fault and StatementLog each install a connector of their
 * own when made and put the real one back when destroyed. The connections made meanwhile hold a
 * reference to the object that made them, so none may be used after it is gone.
 */
#include "support/faults.h"

#include <cerrno>
#include <csignal>

namespace quor {
namespace {

// Hands all to a real connection; those that derive from it do something with the statements first.
class PassingConnection : public Connection {
 public:
  explicit PassingConnection(const Connector& real) : real_(real()) {}

  Result execute(std::string_view statement, const Values& parameters) override {
    return real_->run(statement, parameters);
  }
  const Dialect& dialect() const override { return real_->dialect(); }
  std::string user() const override { return real_->user(); }
  bool try_lock(std::uint32_t key, Holding holding) override { return real_->try_lock(key, holding); }
  void unlock(std::uint32_t key, Holding holding) override { real_->unlock(key, holding); }
  bool held_elsewhere(std::uint32_t key) override { return real_->held_elsewhere(key); }

 private:
  std::unique_ptr<Connection> real_;
};

}  // namespace

class Fault::FaultyConnection final : public PassingConnection {
 public:
  explicit FaultyConnection(Fault& fault) : PassingConnection(fault.real_), fault_(fault) {}

  Result execute(std::string_view statement, const Values& parameters) override {
    // Thrown before the statement is passed on, so the database never sees it.
    if (fault_.strikes()) throw DatabaseError(DatabaseError::refused, "injected fault", statement);
    return PassingConnection::execute(statement, parameters);
  }

 private:
  Fault& fault_;
};

// One countdown serves both the disk and the database, so N counts their operations together, in
// the order they happen. The members are set before the body installs this object, since either
// side may call it from then on.
Fault::Fault(int nth, Connector real, Outcome outcome) : countdown_(nth), real_(std::move(real)), outcome_(outcome) {
  use_disk(this);
  use_database([this] { return std::make_unique<FaultyConnection>(*this); });
}

Fault::~Fault() {
  use_disk(nullptr);
  use_database(real_);
}

// With nth = 3 the count goes 2, 1, 0: the third call strikes, and later ones run below zero and
// pass.
bool Fault::strikes() {
  if (--countdown_ != 0) return false;
  // SIGKILL can't be caught, so no destructor or handler tidies up first.
  if (outcome_ == death) std::raise(SIGKILL);
  return true;
}

std::size_t Fault::read(const Descriptor& file, const std::string& path, std::span<char> buffer) {
  if (strikes()) throw FileError(path, EIO);
  return Disk::read(file, path, buffer);
}

// A disk that fills up takes some of the bytes first.
void Fault::write(const Descriptor& file, const std::string& path, std::string_view bytes) {
  // Five bytes give two here and three after the check. The base's write is called by its full
  // name, so the two halves count as one operation.
  Disk::write(file, path, bytes.substr(0, bytes.size() / 2));
  if (strikes()) throw FileError(path, ENOSPC);
  Disk::write(file, path, bytes.substr(bytes.size() / 2));
}

void Fault::sync(const Descriptor& file, const std::string& path) {
  if (strikes()) throw FileError(path, EIO);
  Disk::sync(file, path);
}

void Fault::rename(const Place& from, const Place& to, Existing existing) {
  if (strikes()) throw FileError(to.path, EIO);
  Disk::rename(from, to, existing);
}

void Fault::link(const Descriptor& file, const Place& to) {
  if (strikes()) throw FileError(to.path, EIO);
  Disk::link(file, to);
}

void Fault::remove(const Place& file) {
  if (strikes()) throw FileError(file.path, EIO);
  Disk::remove(file);
}

class StatementLog::NotingConnection final : public PassingConnection {
 public:
  explicit NotingConnection(StatementLog& log) : PassingConnection(log.real_), log_(log) {}

  Result execute(std::string_view statement, const Values& parameters) override {
    // The statement runs first, so that the noting can see its result; one that throws leaves no
    // line.
    Result result = PassingConnection::execute(statement, parameters);
    // Goes past this class's own execute: asked through that, a question would be noted itself and
    // could ask again without end.
    const Ask ask = [this](std::string_view more, const Values& with) {
      return PassingConnection::execute(more, with);
    };
    if (auto line = log_.noting_(statement, parameters, result, ask)) log_.lines_.push_back(std::move(*line));
    return result;
  }

 private:
  StatementLog& log_;
};

StatementLog::StatementLog(Connector real, Noting noting) : real_(std::move(real)), noting_(std::move(noting)) {
  use_database([this] { return std::make_unique<NotingConnection>(*this); });
}

StatementLog::~StatementLog() { use_database(real_); }

std::string StatementLog::lines() const {
  std::string text;
  for (const std::string& line : lines_) text += line + '\n';
  return text;
}

StatementLog::Noting writes() {
  return [](std::string_view statement, const Values& parameters, const Result& done, const StatementLog::Ask&) {
    std::optional<std::string> line;
    if (done.changed == 0) return line;
    std::vector<std::string> cells;
    for (const Value& parameter : parameters) cells.push_back(parameter.text());
    return line = concat(statement, " [", join(cells, "|"), ']');
  };
}

StatementLog::Noting scans() {
  return [](std::string_view statement, const Values& parameters, const Result&, const StatementLog::Ask& ask) {
    std::optional<std::string> line;
    if (!statement.starts_with("SELECT") && !statement.starts_with("UPDATE") && !statement.starts_with("DELETE"))
      return line;
    std::vector<std::string> steps;
    // EXPLAIN QUERY PLAN tells the plan without running the statement, so an UPDATE or DELETE
    // isn't done twice.
    for (const Values& step : ask(concat("EXPLAIN QUERY PLAN ", statement), parameters).rows) {
      const std::string detail = step.back().text();
      // "SCAN PLT" is kept and a step that begins with "SEARCH" is not; SCAN CONSTANT ROW walks no
      // table.
      if (detail.starts_with("SCAN ") && !detail.starts_with("SCAN CONSTANT")) steps.push_back(detail);
    }
    if (!steps.empty()) line = concat(statement, " [", join(steps, "|"), ']');
    return line;
  };
}

}  // namespace quor
