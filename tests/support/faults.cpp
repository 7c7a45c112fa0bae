#include "support/faults.h"

#include <cerrno>
#include <csignal>

namespace quor {

class Fault::FaultyConnection final : public Connection {
 public:
  explicit FaultyConnection(Fault& fault) : fault_(fault), real_(fault.real_()) {}

  Result execute(std::string_view statement, const Values& parameters) override {
    if (fault_.strikes()) throw DatabaseError(DatabaseError::refused, "injected fault", statement);
    return real_->run(statement, parameters);
  }

  const Dialect& dialect() const override { return real_->dialect(); }
  std::string user() const override { return real_->user(); }
  bool try_lock(std::uint32_t key, Holding holding) override { return real_->try_lock(key, holding); }
  void unlock(std::uint32_t key, Holding holding) override { real_->unlock(key, holding); }
  bool held_elsewhere(std::uint32_t key) override { return real_->held_elsewhere(key); }

 private:
  Fault& fault_;
  std::unique_ptr<Connection> real_;
};

Fault::Fault(int nth, Connector real, Outcome outcome) : countdown_(nth), real_(std::move(real)), outcome_(outcome) {
  use_disk(this);
  use_database([this] { return std::make_unique<FaultyConnection>(*this); });
}

Fault::~Fault() {
  use_disk(nullptr);
  use_database(real_);
}

bool Fault::strikes() {
  if (--countdown_ != 0) return false;
  if (outcome_ == death) std::raise(SIGKILL);
  return true;
}

std::size_t Fault::read(const Descriptor& file, const std::string& path, std::span<char> buffer) {
  if (strikes()) throw FileError(path, EIO);
  return Disk::read(file, path, buffer);
}

// A disk that fills up takes some of the bytes first.
void Fault::write(const Descriptor& file, const std::string& path, std::string_view bytes) {
  Disk::write(file, path, bytes.substr(0, bytes.size() / 2));
  if (strikes()) throw FileError(path, ENOSPC);
  Disk::write(file, path, bytes.substr(bytes.size() / 2));
}

void Fault::sync(const Descriptor& file, const std::string& path) {
  if (strikes()) throw FileError(path, EIO);
  Disk::sync(file, path);
}

void Fault::rename(const std::string& from, const std::string& to, Existing existing) {
  if (strikes()) throw FileError(to, EIO);
  Disk::rename(from, to, existing);
}

void Fault::link(const Descriptor& file, const std::string& to) {
  if (strikes()) throw FileError(to, EIO);
  Disk::link(file, to);
}

void Fault::remove(const std::string& path) {
  if (strikes()) throw FileError(path, EIO);
  Disk::remove(path);
}

}  // namespace quor
