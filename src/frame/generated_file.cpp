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

}  // namespace

bool replace_if_changed(std::string_view path, const std::vector<std::string>& lines,
                        std::string_view backup_extension) {
  const auto beside = [&](std::string_view extension) { return concat(without_extension(path), '.', extension); };
  const std::string new_bytes = clipped_text(lines);
  const auto old_bytes = read_file(path);
  if (old_bytes && holds(path, *old_bytes, new_bytes)) {
    remove_file(beside("tmp"));  // left by a run that died
    return false;
  }

  TemporaryFile replacement(beside("tmp"), new_bytes);
  const std::string backup = beside(backup_extension_for(path, backup_extension));
  if (old_bytes) {
    write_file(backup, *old_bytes);
  } else {
    remove_file(backup);
  }
  replacement.move_to(path);
  return true;
}

}  // namespace quor
