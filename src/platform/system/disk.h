// Every byte that is read from or written to a file passes through these few operations, on native paths.
// Tests wrap them to make one fail.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quor {

class FileError : public std::runtime_error {
 public:
  // `code` is an errno value; what() words it in Spanish.
  FileError(std::string path, int code);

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

// Each operation throws FileError when it fails.
class Disk {
 public:
  virtual ~Disk() = default;

  // The number of bytes read; 0 at the end.
  virtual std::size_t read(const Descriptor& file, const std::string& path, std::span<char> buffer);
  virtual void write(const Descriptor& file, const std::string& path, std::string_view bytes);
  // Waits until what was written would outlast a power cut.
  virtual void sync(const Descriptor& file, const std::string& path);
  // With Existing::keep a file named `to` makes it fail.
  virtual void rename(const std::string& from, const std::string& to, Existing existing);
  // Gives the file, which has no name yet, the name `to`, which must be free.
  virtual void link(const Descriptor& file, const std::string& to);
  // A missing file is no failure.
  virtual void remove(const std::string& path);
};

Disk& disk();
// Null brings the real disk back.
void use_disk(Disk* replacement);

}  // namespace quor
