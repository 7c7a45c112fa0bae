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

// Who wrote a generated file that several may write, by the record "<file>.own" beside it: a policy, or a source. Such
// a file is replaced only by the writer that its record names. Nothing shows that the module wrote one without a
// record, unless it holds the `lines` already, as one written before records were kept. Nothing when `writer` may
// write the file; else who wrote it, or "" when nobody is recorded.
std::optional<std::string> other_writer(std::string_view path, std::string_view writer,
                                        const std::vector<std::string>& lines);
// After writing. Throws FileError.
void remember_writer(std::string_view path, std::string_view writer);
// Why the file is kept, after "No se genera: " or the like: the other writer that other_writer gave, or nobody.
std::string kept_because(std::string_view file, std::string_view other);

// Tells where the first character is that the file can't hold, if there is one.
std::optional<std::string> lost_character_warning(std::string_view path, const std::vector<std::string>& lines);

}  // namespace quor
