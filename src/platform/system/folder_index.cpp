/*
 * Keeps the names of recently used folders in memory and finds one in any letter case. A call to
 * find_in_any_case first applies the waiting inotify notices, then looks the folder up by device
 * and inode, reading and watching it if it is new. `watches_` leads from a folder to its watch and
 * `folders_` from the watch to the names, so the two must change together. One index serves the
 * whole process, under its mutex.
 */
#include "platform/system/folder_index.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "platform/system/text.h"

namespace quor {
namespace {

FolderNames read_names(const std::string& folder) { return FolderNames(names_in(folder)); }

// A folder is read once; after that the kernel's change notices keep its names true, whoever writes there.
class FolderIndex {
 public:
  FolderIndex() = default;
  FolderIndex(const FolderIndex&) = delete;
  FolderIndex& operator=(const FolderIndex&) = delete;
  ~FolderIndex() { ::close(notices_); }

  std::optional<std::string> find(const std::string& folder, const struct stat& status, const std::string& name) {
    const std::scoped_lock lock(mutex_);
    // This comes before the lookup, since a notice may change the names or forget the very folder
    // that is wanted.
    take_notices();
    const FileId id(status.st_dev, status.st_ino);
    auto watch = watches_.find(id);
    if (watch == watches_.end()) {
      if (watches_.size() >= most_folders) forget_all();
      // The watch is set before the names are read, so a change during the reading leaves a notice
      // instead of being missed. A notice for a name already read does no harm in a set.
      const int added = inotify_add_watch(notices_, folder.c_str(), arrivals | departures | IN_ONLYDIR);
      // Without a watch the names would go stale, so they are read for this one call and not kept.
      if (added < 0) return read_names(folder).find(name);
      watch = watches_.emplace(id, added).first;
      folders_.insert_or_assign(added, Folder{id, read_names(folder)});
    }
    return folders_.at(watch->second).names.find(name);
  }

 private:
  using FileId = std::pair<dev_t, ino_t>;
  struct Folder {
    FileId id;
    FolderNames names;
  };

  static constexpr std::size_t most_folders = 64;
  static constexpr std::uint32_t arrivals = IN_CREATE | IN_MOVED_TO;
  static constexpr std::uint32_t departures = IN_DELETE | IN_MOVED_FROM;

  // A read gives all the notices that fit, so one that left room for the largest has taken them all.
  void take_notices() {
    alignas(inotify_event) std::array<char, 4096> buffer;
    // With a 16-byte header and names of up to 255 bytes and a NUL, this is 4096 - 272 = 3824. A
    // longer read may have left notices behind, so the loop reads again.
    constexpr ssize_t most_with_room = buffer.size() - (sizeof(inotify_event) + NAME_MAX + 1);
    ssize_t size = 0;
    do {
      size = ::read(notices_, buffer.data(), buffer.size());
      for (ssize_t at = 0; at < size;) {
        const auto& notice = *reinterpret_cast<const inotify_event*>(&buffer[at]);
        apply(notice);
        at += static_cast<ssize_t>(sizeof notice + notice.len);
      }
    } while (size > most_with_room);
  }

  // A folder that is gone is forgotten before its file number can be given to another.
  void apply(const inotify_event& notice) {
    if ((notice.mask & IN_Q_OVERFLOW) != 0) forget_all();
    const auto folder = folders_.find(notice.wd);
    // Notices still queued for a watch that forget_all removed end here, as does the overflow
    // notice, which belongs to no watch.
    if (folder == folders_.end()) return;
    FolderNames& names = folder->second.names;
    if ((notice.mask & arrivals) != 0) names.add(notice.name);
    if ((notice.mask & departures) != 0) names.remove(notice.name);
    if ((notice.mask & IN_IGNORED) != 0) {
      watches_.erase(folder->second.id);
      folders_.erase(folder);
    }
  }

  void forget_all() {
    for (const auto& [watch, folder] : folders_) inotify_rm_watch(notices_, watch);
    folders_.clear();
    watches_.clear();
  }

  std::mutex mutex_;
  int notices_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::map<FileId, int> watches_;
  std::map<int, Folder> folders_;  // by watch
};

}  // namespace

FolderNames::FolderNames(const std::vector<std::string>& names) {
  for (const std::string& name : names) add(name);
}

std::optional<std::string> FolderNames::find(const std::string& name) const {
  const std::string wanted = upper(name);
  // The empty spelling sorts before any other, so this lands on the first name that matches. Of
  // "Readme" and "readme" it gives "Readme", by byte order.
  const auto found = names_.lower_bound({wanted, ""});
  return found != names_.end() && found->first == wanted ? std::optional(found->second) : std::nullopt;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::error_code unreadable;
  return names_in(folder, unreadable);
}

std::vector<std::string> names_in(const std::string& folder, std::error_code& unreadable) {
  std::vector<std::string> names;
  // An error turns the iterator into the end, so the names read until then are still returned.
  for (std::filesystem::directory_iterator entry(folder, unreadable), end; entry != end; entry.increment(unreadable)) {
    names.push_back(entry->path().filename());
  }
  return names;
}

std::optional<std::string> find_in_any_case(const std::string& folder, const struct stat& status,
                                            const std::string& name) {
  static FolderIndex index;
  return index.find(folder, status, name);
}

}  // namespace quor
