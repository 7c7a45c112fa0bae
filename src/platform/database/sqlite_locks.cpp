/*
 * Replaces three system calls of SQLite's "unix" VFS, so that its locks belong to an open file
 * description and not to the process. Opening records read-write descriptors by device and inode,
 * and makes a second one of the same file a duplicate of one already known. Closing forgets the
 * descriptor, and lock commands are translated on their way to the system. One mutex guards the
 * record, which connections on different threads share.
 */
#include "platform/database/sqlite_locks.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <map>
#include <mutex>

namespace quor {
namespace {

using FileId = std::pair<dev_t, ino_t>;

struct OpenFiles {
  std::mutex mutex;
  std::map<int, FileId> by_descriptor;
};

// Never destroyed: a thread may close its connection while the process ends.
OpenFiles& open_files() {
  static auto* const files = new OpenFiles;
  return *files;
}

// SQLite takes a lock through one connection's descriptor and releases it through another's, so all those of a file
// must be duplicates of one.
int open_shared(const char* path, int flags, int mode) {
  const int descriptor = ::open(path, flags, mode);
  struct stat status{};
  if (descriptor < 0 || (flags & O_ACCMODE) != O_RDWR || ::fstat(descriptor, &status) != 0) return descriptor;

  const FileId file(status.st_dev, status.st_ino);
  auto& [mutex, known] = open_files();
  const std::scoped_lock lock(mutex);
  const auto twin = std::ranges::find_if(known, [&](const auto& open) { return open.second == file; });
  // Keeps the number just opened but drops its own description, before any lock is taken through
  // it. The flag is given again because a duplicate doesn't inherit close-on-exec.
  if (twin != known.end()) ::dup3(twin->first, descriptor, O_CLOEXEC);
  known[descriptor] = file;
  return descriptor;
}

int close_shared(int descriptor) {
  auto& [mutex, known] = open_files();
  const std::scoped_lock lock(mutex);
  // Forgotten before the number is freed, so that no later open duplicates a closed descriptor.
  known.erase(descriptor);
  return ::close(descriptor);
}

int control(int descriptor, int command, ...) {
  std::va_list rest;
  va_start(rest, command);
  void* const argument = va_arg(rest, void*);
  va_end(rest);

  for (const auto& [of_process, of_description] :
       {std::pair(F_GETLK, F_OFD_GETLK), {F_SETLK, F_OFD_SETLK}, {F_SETLKW, F_OFD_SETLKW}}) {
    if (command != of_process) continue;
    // The system rejects these commands with EINVAL unless this is zero.
    static_cast<struct flock*>(argument)->l_pid = 0;
    return ::fcntl(descriptor, of_description, argument);
  }
  return ::fcntl(descriptor, command, argument);
}

}  // namespace

void protect_sqlite_locks() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_vfs* const system = sqlite3_vfs_find("unix");
    system->xSetSystemCall(system, "open", reinterpret_cast<sqlite3_syscall_ptr>(open_shared));
    system->xSetSystemCall(system, "close", reinterpret_cast<sqlite3_syscall_ptr>(close_shared));
    system->xSetSystemCall(system, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(control));
  });
}

}  // namespace quor
