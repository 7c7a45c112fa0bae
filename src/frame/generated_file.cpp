/*
 * Puts generated texts on disk, keeps a backup of what they replace, and records beside a file who
 * wrote it. Both replacing functions read the present bytes through bytes_of and hand them to
 * replace, which prepares the new text, settles the backup and fills the file's name last. The
 * ownership calls go around a write: other_writer before it, remember_writer after it, so that the
 * next run finds the name.
 */
#include "frame/generated_file.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>

#include "frame/process_log.h"
#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/temporary_file.h"
#include "platform/system/text.h"

namespace quor {
namespace {

// Each line ends in CRLF, the last one too, and an empty list gives an empty text.
std::string clipped_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(clip(line)).append(crlf);
  return to_windows_1252(text);
}

// The new bytes are clipped already, so only the old ones need it: old lines "A  " and "B" match
// new lines "A" and "B".
bool holds(const std::string& old_bytes, const std::string& new_bytes) {
  return old_bytes == new_bytes || clipped_text(lines_of(old_bytes)) == new_bytes;
}

// Without a dot, because replace puts it in: X.PRJ is kept as X.PRJ.bkp, whatever the caller's
// extension.
std::string_view backup_extension_for(std::string_view path, std::string_view usual) {
  if (same_name(extension_of(path), ".PRJ")) return "bkp";
  return same_name(extension_of(path), ".EXP") ? "bxp" : usual;
}

// A name that isn't there is not opened to find that out. A file that a killed run left unfinished is no text to keep.
std::optional<std::string> bytes_of(const NativePath& file) {
  if (!file.exists) return std::nullopt;
  bool unfinished = false;
  auto bytes = read_to_replace(file.path, unfinished);
  if (unfinished) {
    log_line(concat("El archivo ", windows_spelling(file.path),
                    " quedó a medio escribir en una ejecución anterior y se escribe de nuevo"));
  }
  return bytes;
}

// Each name is looked up once: the file's and its backup's, which is named after the whole of the file's, so that
// no other file's backup can have its name.
void replace(const std::string& native, const std::optional<std::string>& old_bytes, std::string_view new_bytes,
             std::string_view backup_extension, Durability durability) {
  NativePath backup = look_up_native(concat(native, '.', backup_extension));
  // Written in full before the backup is touched, so a text that can't be written leaves the file
  // and its earlier backup alone.
  TemporaryFile replacement(native, new_bytes, durability);
  replacement.close();
  if (old_bytes) {
    // The backup is a second copy of the bytes, not a rename, so the file's own name stays filled
    // until put_in_place.
    TemporaryFile(native, *old_bytes, durability).move_to(std::move(backup.path));
  } else if (backup.exists) {
    // With no old text to keep, an earlier backup would pass for this file's previous version.
    remove_to_replace(backup.path);
  }
  replacement.put_in_place();
}

}  // namespace

bool replace_if_changed(std::string_view path, const std::vector<std::string>& lines,
                        std::string_view backup_extension) {
  const std::string new_bytes = clipped_text(lines);
  const NativePath native = look_up_native(path);
  const auto old_bytes = bytes_of(native);
  if (old_bytes && holds(*old_bytes, new_bytes)) return false;
  replace(native.path, old_bytes, new_bytes, backup_extension_for(path, backup_extension), Durability::in_place);
  return true;
}

void replace_with_backup(std::string_view path, const std::vector<std::string>& lines,
                         std::string_view backup_extension) {
  const NativePath native = look_up_native(path);
  replace(native.path, bytes_of(native), encode_lines(lines), backup_extension, Durability::synced);
}

namespace {

std::string record_of(std::string_view path) { return concat(path, ".own"); }

// Only the account's own record, which nobody else may change, shows who wrote the file.
std::optional<std::string> record_at(std::string_view path) {
  const std::string native = native_path(record_of(path));
  const auto status = [&]() -> std::optional<struct stat> {
    try {
      return status_to_replace(native);
    } catch (const FileError&) {
      return std::nullopt;
    }
  }();
  // A record that group or others may write counts as none: mode 0664 is passed over, the 0744
  // that remember_writer asks for is taken.
  if (!status || (status->st_mode & (S_IWGRP | S_IWOTH)) != 0) return std::nullopt;
  return read_to_replace(native);
}

// As the module wrote it before it kept records, or left it unfinished; one that can't be replaced holds nothing.
bool holds_already(std::string_view path, const std::vector<std::string>& lines) {
  try {
    bool unfinished = false;
    const auto old_bytes = read_to_replace(native_path(path), unfinished);
    return unfinished || (old_bytes && holds(*old_bytes, clipped_text(lines)));
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> other_writer(std::string_view path, std::string_view writer,
                                        const std::vector<std::string>& lines) {
  check_way_to(native_path(path));
  if (!file_exists(path)) return std::nullopt;
  const auto record = record_at(path);
  const std::vector<std::string> recorded_lines = record ? lines_of(*record) : std::vector<std::string>{};
  const std::string recorded = recorded_lines.empty() ? "" : recorded_lines.front();
  // Without a recorded name the file's content decides. With "A" recorded, writer "A" gets nothing
  // and may write, while writer "B" gets "A" back.
  if (recorded.empty() ? holds_already(path, lines) : same_name(recorded, writer)) return std::nullopt;
  return recorded;
}

void remember_writer(std::string_view path, std::string_view writer) {
  const std::string bytes = encode_lines({std::string(writer)});
  // A missing or disregarded record equals no bytes, so it is written anew; one that names this
  // writer already is left untouched.
  if (record_at(path) != bytes) write_file_within(record_of(path), bytes, S_IRWXU | S_IRGRP | S_IROTH);
}

std::string kept_because(std::string_view file, std::string_view other) {
  if (other.empty()) return concat("nada muestra que el módulo escribió ", file);
  return concat("los archivos ", file, " son de ", other);
}

std::optional<std::string> lost_character_warning(std::string_view path, const std::vector<std::string>& lines) {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const auto lost = lacking_in_windows_1252(lines[at]);
    if (!lost) continue;
    std::array<char, 16> code{};
    // Padded to four digits, and longer when needed: 0x101 gives U+0101, 0x1F600 gives U+1F600.
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(*lost));
    return concat("El carácter ", code.data(), " no existe en Windows-1252 y queda como ? en ", path, ", línea ",
                  at + 1);
  }
  return std::nullopt;
}

}  // namespace quor
