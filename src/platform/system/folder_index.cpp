#include "platform/system/folder_index.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "platform/system/text.h"

namespace quor {
namespace {

// Each name in upper case, and as it is spelled.
using Names = std::set<std::pair<std::string, std::string>>;

Names read_names(const std::string& folder) {
  Names names;
  for (const std::string& name : names_in(folder)) names.emplace(upper(name), name);
  return names;
}

std::optional<std::string> look_up(const Names& names, const std::string& name) {
  const std::string wanted = upper(name);
  const auto found = names.lower_bound({wanted, ""});
  return found != names.end() && found->first == wanted ? std::optional(found->second) : std::nullopt;
}

// A folder is read once; after that the kernel's change notices keep its names true, whoever writes there.
class FolderIndex {
 public:
  FolderIndex() = default;
  FolderIndex(const FolderIndex&) = delete;
  FolderIndex& operator=(const FolderIndex&) = delete;
  ~FolderIndex() { ::close(notices_); }

  std::optional<std::string> find(const std::string& folder, const std::string& name) {
    const std::scoped_lock lock(mutex_);
    take_notices();
    if (folders_.size() > most_folders) forget_all();

    const int watch = inotify_add_watch(notices_, folder.c_str(), arrivals | departures | IN_ONLYDIR);
    if (watch < 0) return look_up(read_names(folder), name);
    const auto [known, is_new] = folders_.try_emplace(watch);
    if (is_new) known->second = read_names(folder);
    return look_up(known->second, name);
  }

 private:
  static constexpr std::size_t most_folders = 64;
  static constexpr std::uint32_t arrivals = IN_CREATE | IN_MOVED_TO;
  static constexpr std::uint32_t departures = IN_DELETE | IN_MOVED_FROM;

  void take_notices() {
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (ssize_t size = 0; (size = ::read(notices_, buffer.data(), buffer.size())) > 0;) {
      for (const char* at = buffer.data(); at < buffer.data() + size;) {
        const auto& notice = *reinterpret_cast<const inotify_event*>(at);
        apply(notice);
        at += sizeof notice + notice.len;
      }
    }
  }

  void apply(const inotify_event& notice) {
    if ((notice.mask & IN_Q_OVERFLOW) != 0) forget_all();
    const auto folder = folders_.find(notice.wd);
    if (folder == folders_.end()) return;
    if ((notice.mask & arrivals) != 0) folder->second.emplace(upper(notice.name), notice.name);
    if ((notice.mask & departures) != 0) folder->second.erase({upper(notice.name), notice.name});
    if ((notice.mask & IN_IGNORED) != 0) folders_.erase(folder);
  }

  void forget_all() {
    for (const auto& [watch, names] : folders_) inotify_rm_watch(notices_, watch);
    folders_.clear();
  }

  std::mutex mutex_;
  int notices_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::map<int, Names> folders_;  // by watch, which is one for all the spellings of a folder
};

}  // namespace

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code unreadable;
  for (std::filesystem::directory_iterator entry(folder, unreadable), end; entry != end; entry.increment(unreadable)) {
    names.push_back(entry->path().filename());
  }
  return names;
}

std::optional<std::string> find_in_any_case(const std::string& folder, const std::string& name) {
  static FolderIndex index;
  return index.find(folder, name);
}

}  // namespace quor
