#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// Puts a generated text in place only when it differs from the file there by more than trailing blanks, so that
// the compiler rebuilds only what changed. The previous file becomes a backup under its whole name followed by ".bkp"
// for a project, ".bxp" for an export file, else `backup_extension`. True when the file was written.
// At no moment is the file missing or half written. Throws FileError, and the file is then as it was.
bool replace_if_changed(std::string_view path, const std::vector<std::string>& lines,
                        std::string_view backup_extension = "bak");

// The same for a file that can't be made again: whether the text differs or not, with the lines and the backup's
// extension as they stand, and synced to disk.
void replace_with_backup(std::string_view path, const std::vector<std::string>& lines,
                         std::string_view backup_extension);

// Tells where the first character is that the file can't hold, if there is one.
std::optional<std::string> lost_character_warning(std::string_view path, const std::vector<std::string>& lines);

}  // namespace quor
