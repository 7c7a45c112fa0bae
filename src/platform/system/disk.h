// What the writer's callers meet of the disk: a failure, and an open file. The operations themselves are the writer's
// alone (disk_operations.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quor {

class FileError : public std::runtime_error {
 public:
  // `code` is an errno value; what() words it in Spanish, or as `reason` says when there is one.
  FileError(std::string path, int code);
  FileError(std::string path, int code, const std::string& reason);

  const std::string& path() const { return path_; }
  int code() const { return code_; }
  // The reason and the file, for a message or a log line.
  std::string describe() const { return what() + (": " + path_); }

 private:
  std::string path_;
  int code_;
};

// Owns a file descriptor.
class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor() { close(); }

  explicit operator bool() const { return number_ >= 0; }
  int number() const { return number_; }
  // A path to the open file, for the calls that want one.
  std::string handle() const { return "/proc/self/fd/" + std::to_string(number_); }
  // False when data written before could not be stored after all.
  bool close();

 private:
  int number_;
};

enum class Existing : std::uint8_t { keep, replace };

}  // namespace quor
