// Every byte that the module reads from or writes to a file passes through these few operations, each on a file by
// the descriptor of its folder. Only the writer calls them; tests wrap them to make one fail.
#pragma once

#include <span>

#include "platform/system/disk.h"

namespace quor::writer {

// A file by the folder that holds it, as the writer walked to it, and its name there; `path` names it in a message.
struct Place {
  const Descriptor& folder;
  const std::string& name;
  const std::string& path;
};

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
  virtual void rename(const Place& from, const Place& to, Existing existing);
  // Gives the file, which has no name yet, the name `to`, which must be free.
  virtual void link(const Descriptor& file, const Place& to);
  // A missing file is no failure.
  virtual void remove(const Place& file);
};

Disk& disk();
// Null brings the real disk back.
void use_disk(Disk* replacement);

}  // namespace quor::writer
