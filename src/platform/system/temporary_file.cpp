#include "platform/system/temporary_file.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/folder_index.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace quor {
namespace {

// A name is "~quor-MACHINE~PROCESS-NUMBER.tmp". Only on its own machine can one tell whether the process lives.
const std::string& name_prefix() {
  static const std::string prefix = [] {
    utsname system{};
    ::uname(&system);
    return concat("~quor-", system.nodename, '~');
  }();
  return prefix;
}

// The process is asked once: its number is all that its children, which start another program at once, would change.
std::string next_name() {
  static const pid_t process = ::getpid();
  static std::atomic<std::uint64_t> made;
  return concat(name_prefix(), process, '-', ++made, ".tmp");
}

bool is_abandoned(std::string_view name) {
  if (!name.starts_with(name_prefix()) || !name.ends_with(".tmp")) return false;
  const auto process = static_cast<pid_t>(to_integer(name.substr(name_prefix().size())));
  return process > 0 && ::kill(process, 0) != 0 && errno == ESRCH;
}

// A folder is known by the path that named it: the program keeps its current folder from the start.
void remove_abandoned_once(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> swept;
  const std::scoped_lock lock(mutex);
  if (!swept.insert(folder).second) return;
  for (const std::string& name : names_in(folder.empty() ? "." : folder)) {
    if (is_abandoned(name)) ::unlink((folder + name).c_str());
  }
}

bool in_group(gid_t group) {
  if (group == ::getegid()) return true;
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  return std::ranges::find(groups, group) != groups.end();
}

// By its mode, as its user reads it, since the superuser may write anything: a file that nobody may write is
// nobody's to replace.
bool may_write(const struct stat& file) {
  const uid_t user = ::geteuid();
  if (user == 0) return (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (user == file.st_uid) return (file.st_mode & S_IWUSR) != 0;
  return (file.st_mode & (in_group(file.st_gid) ? S_IWGRP : S_IWOTH)) != 0;
}

using FileId = std::pair<dev_t, ino_t>;

struct KeptFiles {
  std::mutex mutex;
  std::map<FileId, std::string> paths;
};

KeptFiles& kept_files() {
  static auto* const files = new KeptFiles;  // never destroyed: a thread may write while the process ends
  return *files;
}

FileId id_of(const struct stat& file) { return {file.st_dev, file.st_ino}; }

// Only while the path that was kept names it: a file that is gone may leave its number to another.
bool is_kept(const struct stat& file) {
  auto& [mutex, paths] = kept_files();
  const std::scoped_lock lock(mutex);
  const auto kept = paths.find(id_of(file));
  if (kept == paths.end()) return false;
  if (struct stat now{}; ::stat(kept->second.c_str(), &now) == 0 && id_of(now) == kept->first) return true;
  paths.erase(kept);
  return false;
}

// The process's, as the kernel tells it: asking umask() would change it for a moment under the other threads.
mode_t creation_mask() {
  const auto status = read_native_file("/proc/self/status");
  const std::size_t at = status ? status->find("\nUmask:") : std::string::npos;
  if (at == std::string::npos) return S_IWGRP | S_IWOTH;
  return static_cast<mode_t>(std::stoul(status->substr(at + 7, 12), nullptr, 8));
}

// The file stays the running account's: it may keep the group, and no permission that the mask takes away.
void give_permissions(const Descriptor& file, const struct stat& model) {
  [[maybe_unused]] const int kept_group = ::fchown(file.number(), static_cast<uid_t>(-1), model.st_gid);
  ::fchmod(file.number(), model.st_mode & ACCESSPERMS & ~creation_mask());
}

// Why the module keeps a file that stands where it writes, or 0 when it is the account's to replace: nothing is written
// through a link, nor to a file that has another name, another owner, or a mode that keeps the account from writing it.
int reason_to_keep(const struct stat& file) {
  if (S_ISLNK(file.st_mode)) return ELOOP;
  if (S_ISDIR(file.st_mode)) return EISDIR;
  if (!S_ISREG(file.st_mode)) return EINVAL;
  if (file.st_nlink > 1) return EMLINK;
  if (file.st_uid != ::geteuid()) return EPERM;
  if (!may_write(file)) return EACCES;
  if (is_kept(file)) return EBUSY;
  return 0;
}

// A file that replaces none needs no name until it takes its destination's: none is left behind if the process dies,
// and the folder is searched once, not for a name of its own and again to rename it. Where the file system or the
// kernel can't make such a file, it is named as the others.
Descriptor open_unnamed(const std::string& folder) {
  static const bool can_name_later = ::access("/proc/self/fd", X_OK) == 0;
  if (!can_name_later) return Descriptor(-1);
  return Descriptor(::open(folder.empty() ? "." : folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666));
}

}  // namespace

void keep_from_replacement(const std::string& native) {
  struct stat status{};
  if (::stat(native.c_str(), &status) != 0) return;
  auto& [mutex, paths] = kept_files();
  const std::scoped_lock lock(mutex);
  paths.insert_or_assign(id_of(status), native);
}

std::optional<struct stat> status_to_replace(const std::string& native) {
  struct stat status{};
  if (::lstat(native.c_str(), &status) != 0) return std::nullopt;
  if (const int reason = reason_to_keep(status)) throw FileError(native, reason);
  return status;
}

std::optional<std::string> read_to_replace(const std::string& native) {
  const Descriptor file(::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  if (!file) throw FileError(native, errno);
  struct stat status{};
  if (::fstat(file.number(), &status) != 0) throw FileError(native, errno);
  if (const int reason = reason_to_keep(status)) throw FileError(native, reason);
  return read_all(file, native);
}

void remove_to_replace(const std::string& native) {
  if (status_to_replace(native)) disk().remove(native);
}

// Once this has run, the destructor removes the file even if the other constructor throws.
TemporaryFile::TemporaryFile(Durability durability, std::string destination)
    : destination_(std::move(destination)), durability_(durability) {
  replaced_ = status_to_replace(destination_);
  const std::string folder(folder_of(destination_));
  remove_abandoned_once(folder);
  if (!replaced_) file_ = open_unnamed(folder);
  if (!file_) give_name();
}

// In the destination's folder, where it can take the destination's place in one step.
void TemporaryFile::give_name() {
  const std::string folder(folder_of(destination_));
  const auto named = [&] {
    native_ = folder + next_name();
    if (file_) return ::linkat(AT_FDCWD, file_.handle().c_str(), AT_FDCWD, native_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    file_ = Descriptor(::open(native_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaced_ ? 0600 : 0666));
    return static_cast<bool>(file_);
  };
  while (!named()) {
    if (errno == EEXIST) continue;
    native_.clear();
    throw FileError(destination_, errno);
  }
}

TemporaryFile::TemporaryFile(std::string destination, std::string_view bytes, Durability durability)
    : TemporaryFile(durability, std::move(destination)) {
  append(bytes);
}

TemporaryFile::~TemporaryFile() {
  if (!native_.empty()) ::unlink(native_.c_str());
}

const std::string& TemporaryFile::native_name() {
  if (native_.empty()) give_name();
  return native_;
}

// An unnamed file keeps its descriptor, which is all that holds it, until it has a name.
void TemporaryFile::close() {
  if (std::exchange(closed_, true)) return;
  if (replaced_) give_permissions(file_, *replaced_);
  if (durability_ == Durability::synced) disk().sync(file_, destination_);
  if (!native_.empty() && !file_.close()) throw FileError(destination_, errno);
}

void TemporaryFile::put_in_place(Existing existing) {
  close();
  if (native_.empty() && took_free_destination(existing)) return;
  disk().rename(native_, destination_, existing);
  native_.clear();
}

// False when another has made the destination meanwhile, and this, named now, is to replace it.
bool TemporaryFile::took_free_destination(Existing existing) {
  try {
    disk().link(file_, destination_);
  } catch (const FileError& error) {
    if (error.code() != EEXIST || existing == Existing::keep) throw;
    replaced_ = status_to_replace(destination_);
    if (replaced_) give_permissions(file_, *replaced_);
    give_name();
    return false;
  }
  if (file_.close()) return true;
  const int code = errno;
  ::unlink(destination_.c_str());  // only just made
  throw FileError(destination_, code);
}

PrivateFolder::PrivateFolder(std::string_view prefix) {
  std::error_code no_folder;  // the current one serves then
  path_ = (std::filesystem::temp_directory_path(no_folder) / concat(prefix, "-XXXXXX")).string();
  if (::mkdtemp(path_.data()) == nullptr) throw FileError(path_, errno);
}

PrivateFolder::~PrivateFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TemporaryFile::move_to(std::string destination) {
  status_to_replace(destination);
  destination_ = std::move(destination);
  put_in_place();
}

}  // namespace quor
