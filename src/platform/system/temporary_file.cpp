#include "platform/system/temporary_file.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>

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

// As far as this account and the file system allow: the group may be kept where the owner can't.
void give_permissions(const Descriptor& file, const struct stat& model) {
  for (const uid_t owner : {model.st_uid, static_cast<uid_t>(-1)}) {
    if (::fchown(file.number(), owner, model.st_gid) == 0) break;
  }
  ::fchmod(file.number(), model.st_mode & ACCESSPERMS);
}

}  // namespace

// Once this has run, the destructor removes the file even if the other constructor throws.
TemporaryFile::TemporaryFile(Durability durability, std::string destination)
    : destination_(std::move(destination)), durability_(durability) {
  if (struct stat status{}; ::stat(destination_.c_str(), &status) == 0) replaced_ = status;
  const std::string folder(folder_of(destination_));
  remove_abandoned_once(folder);
  do {
    native_ = folder + next_name();
    file_ = Descriptor(::open(native_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaced_ ? 0600 : 0666));
  } while (!file_ && errno == EEXIST);
  if (!file_) throw FileError(destination_, errno);
}

TemporaryFile::TemporaryFile(std::string destination, std::string_view bytes, Durability durability)
    : TemporaryFile(durability, std::move(destination)) {
  append(bytes);
}

TemporaryFile::~TemporaryFile() {
  if (!native_.empty()) ::unlink(native_.c_str());
}

void TemporaryFile::close() {
  if (!file_) return;
  if (replaced_) give_permissions(file_, *replaced_);
  if (durability_ == Durability::synced) disk().sync(file_, destination_);
  if (!file_.close()) throw FileError(destination_, errno);
}

void TemporaryFile::put_in_place(Existing existing) {
  close();
  disk().rename(native_, destination_, existing);
  native_.clear();
}

void TemporaryFile::move_to(std::string destination) {
  destination_ = std::move(destination);
  put_in_place();
}

}  // namespace quor
