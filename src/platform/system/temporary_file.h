#pragma once

#include <sys/stat.h>

#include <optional>

#include "platform/system/disk.h"

namespace quor {

// What can be made again needn't wait for the disk.
enum class Durability : std::uint8_t { synced, cached };

// No TemporaryFile replaces this file, under any name: the open database is one.
void keep_from_replacement(const std::string& native);
// Nothing when there is no such file. Throws the FileError that its replacement would meet: it is a link, has another
// name, is another account's, is kept, or is read-only by its mode, which binds the superuser too.
std::optional<struct stat> status_to_replace(const std::string& native);
// The bytes of a file that is to be replaced, under the same rules, read from the file that was looked at.
std::optional<std::string> read_to_replace(const std::string& native);
// Removes a file under the same rules; a missing one is no failure.
void remove_to_replace(const std::string& native);

// Written beside a file that may be replaced, to take its place with its permissions, under a name that nobody else
// uses; one that replaces no file has no name until it takes its destination's. It is removed again unless it is moved;
// those of a process that died are removed by the next that writes in the folder. Its paths are native, as native_path
// gives them, so that a name is looked up once for all that is done with it. What fails throws FileError, which names
// the file that was to be written.
class TemporaryFile {
 public:
  TemporaryFile(std::string destination, std::string_view bytes, Durability durability = Durability::synced);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  // For a library that writes only to a file of its own opening.
  const std::string& native_name();
  // A path to the file while it is being written, for reading it back through it and not by a name that another
  // could have swapped meanwhile.
  std::string handle() const { return file_.handle(); }

  void append(std::string_view bytes) { disk().write(file_, destination_, bytes); }
  // Ends the writing. Only for whoever holds many: moving does it too.
  void close();

  // Each replaces a file in one step: the one that this was made for, or another in its folder.
  void put_in_place(Existing existing = Existing::replace);
  void move_to(std::string destination);

 private:
  TemporaryFile(Durability durability, std::string destination);
  void give_name();
  bool took_free_destination(Existing existing);

  std::string destination_;
  Durability durability_;
  std::optional<struct stat> replaced_;
  std::string native_;  // empty while the file has no name
  Descriptor file_{-1};
  bool closed_ = false;
};

// A folder that only this account may enter, for files that nobody else is to see; it goes with all that is in it.
// Where the system has no folder for such files, it is made in the current one.
class PrivateFolder {
 public:
  explicit PrivateFolder(std::string_view prefix);
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace quor
