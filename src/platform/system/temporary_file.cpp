#include "platform/system/temporary_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/system/disk_operations.h"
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

// Only the account's own: another's file of such a name is no business of this one.
void remove_abandoned(const Descriptor& folder) {
  for (const std::string& name : names_in(folder.handle())) {
    struct stat status{};
    if (!is_abandoned(name) || ::fstatat(folder.number(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (status.st_uid == ::geteuid()) ::unlinkat(folder.number(), name.c_str(), 0);
  }
}

using FileId = std::pair<dev_t, ino_t>;

FileId id_of(const struct stat& file) { return {file.st_dev, file.st_ino}; }

void remove_abandoned_once(const Descriptor& folder) {
  static std::mutex mutex;
  static std::set<FileId> swept;
  struct stat status{};
  if (::fstat(folder.number(), &status) != 0) return;
  const std::scoped_lock lock(mutex);
  if (swept.insert(id_of(status)).second) remove_abandoned(folder);
}

std::string owner_name(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) return entry.pw_name;
  return std::to_string(user);
}

// As the kernel's protected links: a link that another account made may lead wherever that account likes.
bool may_follow(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

Descriptor open_start(bool from_root) {
  Descriptor start(::open(from_root ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!start) throw FileError(from_root ? "/" : ".", errno);
  return start;
}

void put_names_first(std::deque<std::string>& names, std::string_view path) {
  std::vector<std::string> parts;
  for (std::string_view rest = path; !rest.empty();) {
    const std::size_t end = std::min(rest.find('/'), rest.size());
    if (const std::string_view name = rest.substr(0, end); !name.empty() && name != ".") parts.emplace_back(name);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  names.insert(names.begin(), parts.begin(), parts.end());
}

std::string link_target(const Descriptor& folder, const std::string& name, const std::string& path) {
  std::array<char, PATH_MAX> target{};
  const ssize_t size = ::readlinkat(folder.number(), name.c_str(), target.data(), target.size());
  if (size < 0 || static_cast<std::size_t>(size) == target.size())
    throw FileError(path, size < 0 ? errno : ENAMETOOLONG);
  return {target.data(), static_cast<std::size_t>(size)};
}

constexpr int most_links = 40;

// Folder by folder, each opened from the one before, so that no name on the way is looked up again.
Descriptor walk(const std::string& path) {
  Descriptor at = open_start(path.starts_with('/'));
  std::deque<std::string> names;
  put_names_first(names, path);
  for (int links = 0; !names.empty();) {
    const std::string name = std::move(names.front());
    names.pop_front();
    Descriptor next(::openat(at.number(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next) {
      at = std::move(next);
      continue;
    }
    const int code = errno;
    struct stat link{};
    const bool is_link = (code == ENOTDIR || code == ELOOP) &&
                         ::fstatat(at.number(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode);
    if (!is_link) throw FileError(path, code);
    if (!may_follow(link))
      throw FileError(path, ELOOP, concat("La carpeta ", name, " es un enlace de la cuenta ", owner_name(link.st_uid)));
    if (++links > most_links) throw FileError(path, ELOOP);
    const std::string target = link_target(at, name, path);
    if (target.starts_with('/')) at = open_start(true);
    put_names_first(names, target);
  }
  return at;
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

struct KeptFiles {
  std::mutex mutex;
  std::map<FileId, std::string> paths;
};

KeptFiles& kept_files() {
  static auto* const files = new KeptFiles;  // never destroyed: a thread may write while the process ends
  return *files;
}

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
mode_t read_creation_mask() {
  const auto status = read_native_file("/proc/self/status");
  const std::size_t at = status ? status->find("\nUmask:") : std::string::npos;
  if (at == std::string::npos) return S_IWGRP | S_IWOTH;
  return static_cast<mode_t>(std::stoul(status->substr(at + 7, 12), nullptr, 8));
}

thread_local OpenFolders* open_folders = nullptr;
thread_local std::optional<mode_t> mask_of_run;

// Once for a run.
mode_t creation_mask() {
  if (open_folders == nullptr) return read_creation_mask();
  if (!mask_of_run) mask_of_run = read_creation_mask();
  return *mask_of_run;
}

// A file written under its own name carries this mark, which the module gives no other, until it is finished.
constexpr mode_t unfinished_mark = S_ISVTX;
constexpr mode_t unfinished_mode = unfinished_mark | S_IRUSR | S_IWUSR;

// The file stays the running account's: it may keep the group, and no permission that the mask takes away. An
// unfinished file's mode was never the user's.
void give_permissions(const Descriptor& file, const struct stat& model, mode_t widest) {
  [[maybe_unused]] const int kept_group = ::fchown(file.number(), static_cast<uid_t>(-1), model.st_gid);
  const mode_t mode = is_unfinished(model) ? 0666 : model.st_mode;
  ::fchmod(file.number(), mode & widest & ACCESSPERMS & ~creation_mask());
}

// Why the module keeps a file that stands where it writes, or 0 when it is the account's to replace: nothing is written
// through a link, nor to a file that has another name, another owner, or a mode that keeps the account from writing it.
int reason_to_keep(const struct stat& file) {
  if (S_ISLNK(file.st_mode)) return ELOOP;
  if (S_ISDIR(file.st_mode)) return EISDIR;
  if (!S_ISREG(file.st_mode)) return ENXIO;
  if (file.st_nlink > 1) return EMLINK;
  if (file.st_uid != ::geteuid()) return EPERM;
  if (!may_write(file)) return EACCES;
  if (is_kept(file)) return EBUSY;
  return 0;
}

// What a file is, to be told in a refusal: a link names its owner where it is another account's.
FileError refusal(const std::string& path, const struct stat& file, int reason) {
  if (reason == ELOOP && !may_follow(file))
    return {path, ELOOP, concat("El archivo es un enlace de la cuenta ", owner_name(file.st_uid))};
  return {path, reason};
}

// Nothing when there is no such file.
std::optional<struct stat> status_in(const Descriptor& folder, const std::string& name, const std::string& path) {
  struct stat status{};
  if (::fstatat(folder.number(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (const int reason = reason_to_keep(status)) throw refusal(path, status, reason);
  return status;
}

// The folder that holds a native path, and the file's name in it.
struct Located {
  std::shared_ptr<const Descriptor> folder;
  std::string name;
};

Located locate(const std::string& native) {
  try {
    return {open_folder(std::string(folder_of(native))), std::string(file_name_of(native))};
  } catch (const FileError& error) {
    throw FileError(native, error.code(), error.what());
  }
}

// Nothing where a folder on the way is missing: then so is the file.
std::optional<Located> locate_existing(const std::string& native) {
  try {
    return locate(native);
  } catch (const FileError& error) {
    if (error.code() == ENOENT || error.code() == ENOTDIR) return std::nullopt;
    throw;
  }
}

// Not blocking, so that a pipe with a file's name can't hang the reader; a link is refused, naming whose it is.
Descriptor open_to_read(const Located& file, const std::string& native) {
  Descriptor opened(::openat(file.folder->number(), file.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (opened || errno != ELOOP) return opened;
  struct stat link{};
  if (::fstatat(file.folder->number(), file.name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) link.st_uid = ::geteuid();
  throw refusal(native, link, ELOOP);
}

// A file that replaces none needs no name until it takes its destination's, and one that replaces another none until
// it does: nothing is left behind if the process dies, and the folder is searched once, not for a name of its own and
// again to rename it. Where the file system or the kernel can't make such a file, it is named as the others.
Descriptor open_unnamed(const Descriptor& folder) {
  static const bool can_name_later = ::access("/proc/self/fd", X_OK) == 0;
  if (!can_name_later) return Descriptor(-1);
  return Descriptor(::openat(folder.number(), ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666));
}

}  // namespace

// Null outside a run, or where the folder can't be read; a listing not yet read is read only when asked.
FolderNames* listing_of(const Descriptor& folder, bool read) {
  if (open_folders == nullptr) return nullptr;
  auto id = open_folders->ids_.find(&folder);
  if (id == open_folders->ids_.end()) {
    struct stat status{};
    if (!read || ::fstat(folder.number(), &status) != 0) return nullptr;
    id = open_folders->ids_.emplace(&folder, id_of(status)).first;
  }
  auto& listings = open_folders->listings_;
  auto listing = listings.find(id->second);
  if (listing == listings.end()) {
    std::error_code unreadable;
    const auto names = read ? names_in(folder.handle(), unreadable) : std::vector<std::string>{};
    if (!read || unreadable) return nullptr;
    listing = listings.emplace(id->second, FolderNames(names)).first;
  }
  return &listing->second;
}

namespace {

void note_made(const Descriptor& folder, const std::string& name) {
  if (FolderNames* names = listing_of(folder, false)) names->add(name);
}

void note_gone(const Descriptor& folder, const std::string& name) {
  if (FolderNames* names = listing_of(folder, false)) names->remove(name);
}

}  // namespace

std::optional<NativePath> look_up_in_run(const std::string& path) {
  const std::string folder(folder_of(path));
  std::string name(file_name_of(path));
  if (open_folders == nullptr || name.empty() || name == "." || name == "..") return std::nullopt;
  try {
    const FolderNames* names = listing_of(*open_folder(folder), true);
    if (names == nullptr) return std::nullopt;
    if (names->has(name)) return NativePath{path, true};
    // Windows ignores the points that end a name.
    if (const auto last = name.find_last_not_of('.'); last != std::string::npos) name.resize(last + 1);
    const auto found = names->find(name);
    return NativePath{folder + found.value_or(name), found.has_value()};
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool is_unfinished(const struct stat& file) { return (file.st_mode & unfinished_mark) != 0 && S_ISREG(file.st_mode); }

OpenFolders::OpenFolders() : outer_(open_folders) {
  if (outer_ == nullptr) open_folders = this;
}

OpenFolders::~OpenFolders() {
  if (outer_ != nullptr) return;
  open_folders = nullptr;
  mask_of_run.reset();
}

std::shared_ptr<const Descriptor> open_folder(const std::string& folder) {
  OpenFolders* const open = open_folders;
  if (open != nullptr) {
    if (const auto found = open->folders_.find(folder); found != open->folders_.end()) return found->second;
  }
  auto opened = std::make_shared<const Descriptor>(walk(folder));
  if (open != nullptr) open->folders_.emplace(folder, opened);
  return opened;
}

void remove_leftovers(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    try {
      remove_abandoned_once(walk(folder));
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): a folder that can't be reached has nothing to remove
    }
  }
}

void remove_workspace_leftovers() {
  std::vector<std::string> folders{""};
  for (const FolderEntry& entry : list_folder("*.*")) {
    if (entry.is_folder) folders.push_back(entry.name + '/');
  }
  remove_leftovers(folders);
}

void keep_from_replacement(const std::string& native) {
  struct stat status{};
  if (::stat(native.c_str(), &status) != 0) return;
  auto& [mutex, paths] = kept_files();
  const std::scoped_lock lock(mutex);
  paths.insert_or_assign(id_of(status), native);
}

std::optional<struct stat> status_to_replace(const std::string& native) {
  const auto file = locate_existing(native);
  return file ? status_in(*file->folder, file->name, native) : std::nullopt;
}

namespace {

std::optional<std::string> read_with_status(const std::string& native, struct stat& status) {
  const auto located = locate_existing(native);
  if (!located) return std::nullopt;
  const Descriptor file = open_to_read(*located, native);
  if (!file && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  if (!file) throw FileError(native, errno);
  if (::fstat(file.number(), &status) != 0) throw FileError(native, errno);
  if (const int reason = reason_to_keep(status)) throw FileError(native, reason);
  return read_all(file, native);
}

}  // namespace

std::optional<std::string> read_to_replace(const std::string& native) {
  struct stat status{};
  return read_with_status(native, status);
}

std::optional<std::string> read_to_replace(const std::string& native, bool& unfinished) {
  struct stat status{};
  auto bytes = read_with_status(native, status);
  unfinished = bytes && is_unfinished(status);
  return unfinished ? std::nullopt : bytes;
}

void remove_to_replace(const std::string& native) {
  const auto file = locate_existing(native);
  if (!file || !status_in(*file->folder, file->name, native)) return;
  writer::disk().remove({*file->folder, file->name, native});
  note_gone(*file->folder, file->name);
}

void rename_to_replace(const std::string& from, const std::string& to, Existing existing) {
  const Located source = locate(from);
  const Located target = locate(to);
  status_in(*source.folder, source.name, from);
  if (existing == Existing::replace) status_in(*target.folder, target.name, to);
  writer::disk().rename({*source.folder, source.name, from}, {*target.folder, target.name, to}, existing);
  note_gone(*source.folder, source.name);
  note_made(*target.folder, target.name);
}

void check_way_to(const std::string& native) { locate_existing(native); }

Descriptor open_itself(const std::string& native) {
  const auto located = locate_existing(native);
  if (!located) return Descriptor(-1);
  Descriptor file = open_to_read(*located, native);
  struct stat status{};
  if (file && ::fstat(file.number(), &status) == 0 && !S_ISREG(status.st_mode))
    throw FileError(native, S_ISDIR(status.st_mode) ? EISDIR : ENXIO);
  return file;
}

// Once this has run, the destructor removes the file even if the other constructor throws.
TemporaryFile::TemporaryFile(Durability durability, std::string destination)
    : destination_(std::move(destination)), durability_(durability) {
  Located place = locate(destination_);
  folder_ = std::move(place.folder);
  name_ = std::move(place.name);
  if (open_folders == nullptr || open_folders->swept_.insert(folder_.get()).second) remove_abandoned_once(*folder_);
  // A new file made in place is made only where no file is, so the run's names may tell that none is there.
  const FolderNames* names = listing_of(*folder_, false);
  if (durability_ != Durability::in_place || names == nullptr || names->has(name_))
    replaced_ = status_in(*folder_, name_, destination_);
  if (!replaced_ && durability_ == Durability::in_place) open_in_place();
  if (!file_) file_ = open_unnamed(*folder_);
  if (!file_) give_name();
}

// Where another has made the file meanwhile, it is written as one that replaces another.
void TemporaryFile::open_in_place() {
  file_ = Descriptor(::openat(folder_->number(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              unfinished_mode));
  in_place_ = static_cast<bool>(file_);
  if (!in_place_) {
    replaced_ = status_in(*folder_, name_, destination_);
    return;
  }
  note_made(*folder_, name_);
  struct stat status{};
  if (::fstat(file_.number(), &status) == 0) id_ = id_of(status);
}

// In the destination's folder, where it can take the destination's place in one step.
void TemporaryFile::give_name() {
  const auto named = [&] {
    temporary_ = next_name();
    if (file_) {
      return ::linkat(AT_FDCWD, file_.handle().c_str(), folder_->number(), temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    const mode_t mode = replaced_ ? 0600 : 0666;
    file_ = Descriptor(::openat(folder_->number(), temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    return static_cast<bool>(file_);
  };
  while (!named()) {
    if (errno == EEXIST) continue;
    temporary_.clear();
    throw FileError(destination_, errno);
  }
  native_ = concat(folder_of(destination_), temporary_);
  struct stat status{};
  if (::fstat(file_.number(), &status) != 0) throw FileError(destination_, errno);
  id_ = id_of(status);
}

TemporaryFile::TemporaryFile(std::string destination, std::string_view bytes, Durability durability)
    : TemporaryFile(durability, std::move(destination)) {
  append(bytes);
}

// One written in place goes only while its name still gives it.
TemporaryFile::~TemporaryFile() {
  if (!temporary_.empty()) ::unlinkat(folder_->number(), temporary_.c_str(), 0);
  struct stat written{};
  struct stat named{};
  if (in_place_ && ::fstat(file_.number(), &written) == 0 &&
      ::fstatat(folder_->number(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && id_of(written) == id_of(named)) {
    ::unlinkat(folder_->number(), name_.c_str(), 0);
    note_gone(*folder_, name_);
  }
}

void TemporaryFile::append(std::string_view bytes) { writer::disk().write(file_, destination_, bytes); }

const std::string& TemporaryFile::native_name() {
  if (temporary_.empty()) give_name();
  return native_;
}

// A file that replaces another takes a name now, so that whoever holds many needn't hold their descriptors; a new one
// keeps its descriptor, which is all that holds it, until it takes its place.
void TemporaryFile::close() {
  if (std::exchange(closed_, true)) return;
  if (replaced_) {
    give_permissions(file_, *replaced_, widest_);
  } else if (widest_ != ACCESSPERMS || in_place_) {
    ::fchmod(file_.number(), 0666 & widest_ & ~creation_mask());
  }
  if (durability_ == Durability::synced) writer::disk().sync(file_, destination_);
  if (replaced_ && temporary_.empty()) give_name();
  if (!temporary_.empty() && !file_.close()) throw FileError(destination_, errno);
}

void TemporaryFile::put_in_place(Existing existing) {
  close();
  if (in_place_) {
    finish_in_place();
    return check_in_place(*folder_, name_);
  }
  if (temporary_.empty() && took_free_destination(existing)) return;
  writer::disk().rename({*folder_, temporary_, native_}, {*folder_, name_, destination_}, existing);
  temporary_.clear();
  note_made(*folder_, name_);
  check_in_place(*folder_, name_);
}

// Finished once its mode is the one that it keeps, and it is stored.
void TemporaryFile::finish_in_place() {
  if (file_.close()) {
    in_place_ = false;
    return;
  }
  const int code = errno;
  ::unlinkat(folder_->number(), name_.c_str(), 0);  // made by this, and never finished
  note_gone(*folder_, name_);
  in_place_ = false;
  throw FileError(destination_, code);
}

// Another account that may write the folder could have put a file of its own under the name meanwhile.
void TemporaryFile::check_in_place(const Descriptor& folder, const std::string& name) const {
  struct stat status{};
  if (::fstatat(folder.number(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || id_of(status) == id_) return;
  if (status.st_uid != ::geteuid())
    throw FileError(destination_, EPERM,
                    concat("La cuenta ", owner_name(status.st_uid), " puso un archivo suyo en su lugar"));
}

// False when another has made the destination meanwhile, and this, named now, is to replace it.
bool TemporaryFile::took_free_destination(Existing existing) {
  try {
    writer::disk().link(file_, {*folder_, name_, destination_});
  } catch (const FileError& error) {
    if (error.code() != EEXIST) throw;
    replaced_ = status_in(*folder_, name_, destination_);  // tells what stands there when it isn't the account's
    if (existing == Existing::keep) throw;
    if (replaced_) give_permissions(file_, *replaced_, widest_);
    give_name();
    return false;
  }
  note_made(*folder_, name_);
  if (file_.close()) return true;
  const int code = errno;
  ::unlinkat(folder_->number(), name_.c_str(), 0);  // only just made
  note_gone(*folder_, name_);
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
  Located place = locate(destination);
  status_in(*place.folder, place.name, destination);
  close();
  if (temporary_.empty()) give_name();
  writer::disk().rename({*folder_, temporary_, native_}, {*place.folder, place.name, destination}, Existing::replace);
  temporary_.clear();
  note_made(*place.folder, place.name);
  destination_ = std::move(destination);
  check_in_place(*place.folder, place.name);
}

}  // namespace quor
