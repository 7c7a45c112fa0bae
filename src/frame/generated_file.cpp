#include "frame/generated_file.h"

#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace quor {
namespace {

std::string clipped_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(clip(line)).append(crlf);
  return to_windows_1252(text);
}

bool holds(std::string_view path, const std::string& old_bytes, const std::string& new_bytes) {
  if (old_bytes == new_bytes) return true;
  const auto old_lines = read_lines(path);
  return old_lines && clipped_text(*old_lines) == new_bytes;
}

std::string_view backup_extension_for(std::string_view path, std::string_view usual) {
  if (same_name(extension_of(path), ".PRJ")) return "bkp";
  return same_name(extension_of(path), ".EXP") ? "bxp" : usual;
}

std::string beside(std::string_view path, std::string_view extension) {
  return concat(without_extension(path), '.', extension);
}

void replace(std::string_view path, const std::optional<std::string>& old_bytes, std::string_view new_bytes,
             std::string_view backup_extension) {
  TemporaryFile replacement(beside(path, "tmp"), new_bytes);
  if (old_bytes) {
    // Under a name that the next run uses again, should this one die.
    const std::string backup = beside(path, backup_extension);
    TemporaryFile(backup + ".tmp", *old_bytes).move_to(backup);
  } else {
    remove_file(beside(path, backup_extension));
  }
  replacement.move_to(path);
}

}  // namespace

bool replace_if_changed(std::string_view path, const std::vector<std::string>& lines,
                        std::string_view backup_extension) {
  const std::string new_bytes = clipped_text(lines);
  const auto old_bytes = read_file(path);
  if (old_bytes && holds(path, *old_bytes, new_bytes)) {
    remove_file(beside(path, "tmp"));  // left by a run that died
    return false;
  }
  replace(path, old_bytes, new_bytes, backup_extension_for(path, backup_extension));
  return true;
}

void replace_with_backup(std::string_view path, const std::vector<std::string>& lines,
                         std::string_view backup_extension) {
  replace(path, read_file(path), encode_lines(lines), backup_extension);
}

}  // namespace quor
