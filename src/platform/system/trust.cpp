/*
 * Resolves a file to its real path, then checks that path and each folder above it up to the root,
 * and throws at the first one that another account owns or may write to. A lookup that fails
 * throws FileError with the system's error number instead.
 */
#include "platform/system/trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/system/programs.h"
#include "platform/system/text.h"

namespace quor {
namespace {

bool is_ours(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// Others may add entries to a sticky folder of the superuser's, but not take ours away.
bool others_may_change(const struct stat& status) {
  const bool keeps_entries = S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0 && status.st_uid == 0;
  return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !keeps_entries;
}

}  // namespace

UntrustedFile::UntrustedFile(std::string program, std::string folder, std::string owner, bool writable_by_others)
    : FileError(std::move(program), EPERM) {
  // An empty folder means that the file itself was refused, which also decides the gender of the
  // Spanish ending.
  const bool is_folder = !folder.empty();
  const std::string what = is_folder ? concat("su carpeta ", folder, " es") : std::string("es");
  reason_ = writable_by_others
                ? concat("No se usa, ", what, " de ", owner, " y otras cuentas pueden cambiarl", is_folder ? 'a' : 'o')
                : concat("No se usa, ", what, " de la cuenta ", owner);
}

std::string trusted_path(const std::string& file) {
  std::error_code error;
  // Links are resolved first, so that the parents walked are those of the file they lead to.
  const std::filesystem::path real = std::filesystem::canonical(file, error);
  if (error) throw FileError(file, error.value());
  for (std::filesystem::path at = real;; at = at.parent_path()) {
    struct stat status{};
    if (::stat(at.c_str(), &status) != 0) throw FileError(at, errno);
    // An owner that passes is_ours here means that the write permissions were at fault, which
    // picks the message's wording.
    if (!is_ours(status.st_uid) || others_may_change(status))
      throw UntrustedFile(file, at == real ? "" : at.string(), account_name(status.st_uid), is_ours(status.st_uid));
    // Tested after the checks, so the root is checked too.
    if (at == at.root_path()) return real;
  }
}

}  // namespace quor
