#pragma once

#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/system/disk.h"
#include "platform/system/folder_index.h"
#include "platform/system/paths.h"

namespace quor {

// A path is walked from the current folder, or from the root, one folder at a time through their descriptors, so that
// nothing swapped on the way changes where a file lands. A link on the way is followed only where this account or the
// superuser owns it, as the kernel's protected links are; another account's is refused with a FileError that names it
// and its owner. While one of these lives on a thread, each folder is walked to once: what is swapped meanwhile
// changes nothing, and the writer goes on in the folder where it found it first. The names in each folder are read once
// too, and the writer keeps them up to date as it makes and removes files.
class OpenFolders {
 public:
  OpenFolders();
  OpenFolders(const OpenFolders&) = delete;
  OpenFolders& operator=(const OpenFolders&) = delete;
  ~OpenFolders();

 private:
  friend std::shared_ptr<const Descriptor> open_folder(const std::string& folder);
  friend FolderNames* listing_of(const Descriptor& folder, bool read);
  friend class TemporaryFile;

  OpenFolders* outer_;
  std::map<std::string, std::shared_ptr<const Descriptor>, std::less<>> folders_;
  std::set<const Descriptor*> swept_;
  std::map<const Descriptor*, std::pair<dev_t, ino_t>> ids_;
  std::map<std::pair<dev_t, ino_t>, FolderNames> listings_;  // by the folder's file number, however it was reached
};

// A native path to a folder, up to its last separator; "" is the current one.
std::shared_ptr<const Descriptor> open_folder(const std::string& folder);

// Within a run, a native path as its folder's names spell it in any letter case, and whether it is there; nothing
// outside a run, or where the folder can't be walked to or read.
std::optional<NativePath> look_up_in_run(const std::string& path);

// Removes, from each folder, what the account's writers left when their process died. Others' files stay.
void remove_leftovers(const std::vector<std::string>& folders);
// The same in the current folder and in each folder in it, where the module writes.
void remove_workspace_leftovers();

// What can be made again needn't wait for the disk. A new file of that kind may even be written under its own name at
// once (in_place): one that a killed run left unfinished shows so until it is replaced, and gives no bytes to keep.
enum class Durability : std::uint8_t { synced, cached, in_place };

// No TemporaryFile replaces this file, under any name: the open database is one.
void keep_from_replacement(const std::string& native);
// Nothing when there is no such file. Throws the FileError that its replacement would meet: it is a link, has another
// name, is another account's, is kept, or is read-only by its mode, which binds the superuser too.
std::optional<struct stat> status_to_replace(const std::string& native);
// The bytes of a file that is to be replaced, under the same rules, read from the file that was looked at.
std::optional<std::string> read_to_replace(const std::string& native);
// A file that a killed run left unfinished, which no reader takes for whole.
bool is_unfinished(const struct stat& file);
// The same, but nothing for a file that a killed run left unfinished, as `unfinished` tells.
std::optional<std::string> read_to_replace(const std::string& native, bool& unfinished);
// Removes a file under the same rules; a missing one is no failure.
void remove_to_replace(const std::string& native);
// Renames a file that its replacement wouldn't keep, over one that it wouldn't keep when `existing` allows.
void rename_to_replace(const std::string& from, const std::string& to, Existing existing);
// Throws the FileError of a folder on the path's way that no writer would go through; a missing one is none.
void check_way_to(const std::string& native);
// A file opened to be read, as it stands at the end of the path: a link there is refused, as what is not a file.
Descriptor open_itself(const std::string& native);

// Written in the folder of a file that may be replaced, to take its place with its permissions. It has no name until it
// takes its place, so that a process that dies leaves nothing; a file that it replaces is renamed over from a name that
// nobody else uses, which it takes only then, or when it is closed, or from the start where native_name() or the file
// system asks for one. It is removed again unless it is moved; those of a process that died are removed by the next
// that writes in the folder. Its paths are native, as native_path gives them, so that a name is looked up once for all
// that is done with it. What fails throws FileError, which names the file that was to be written.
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

  void append(std::string_view bytes);
  // A file made from another takes no permission that its source lacks.
  void keep_within(mode_t permissions) { widest_ &= permissions; }
  // Ends the writing. Only for whoever holds many: moving does it too.
  void close();

  // Each replaces a file in one step: the one that this was made for, or another in its folder.
  void put_in_place(Existing existing = Existing::replace);
  void move_to(std::string destination);

 private:
  TemporaryFile(Durability durability, std::string destination);
  void give_name();
  bool took_free_destination(Existing existing);
  void open_in_place();
  void finish_in_place();
  void check_in_place(const Descriptor& folder, const std::string& name) const;

  std::string destination_;
  std::shared_ptr<const Descriptor> folder_;
  std::string name_;
  Durability durability_;
  std::optional<struct stat> replaced_;
  std::string temporary_;  // its name in the folder; empty while it has none
  std::string native_;     // the same as a path
  Descriptor file_{-1};
  std::pair<dev_t, ino_t> id_{};  // of the file once it has a name
  mode_t widest_ = ACCESSPERMS;
  bool closed_ = false;
  bool in_place_ = false;  // written under the destination's own name, until it is finished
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
