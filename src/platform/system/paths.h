// The module spells paths the Windows way; this is where they meet the real file system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/calendar.h"

namespace quor {

// "\" becomes "/", and each name takes the letter case that it has on disk. Names that don't exist stay as given.
std::string native_path(std::string_view path);
// The same, and whether anything is there by that name: what isn't needn't be opened to be found missing.
struct NativePath {
  std::string path;
  bool exists = false;
};
NativePath look_up_native(std::string_view path);
std::string windows_spelling(std::string_view native);

std::string current_folder();

// Up to and including the last separator; empty for a bare name.
std::string_view folder_of(std::string_view path);
std::string_view file_name_of(std::string_view path);
// From the last point of the file name on, the point included.
std::string_view extension_of(std::string_view path);
std::string_view without_extension(std::string_view path);

// Whether a name from outside, put after a folder, stays inside that folder.
bool is_plain_name(std::string_view name);
// Why the suite's system would refuse a code as a file's name, naming the character: "lleva el carácter \"*\"".
// Nothing when it takes it.
std::optional<std::string> refusal_as_file_name(std::string_view code);

bool file_exists(std::string_view path);
bool folder_exists(std::string_view path);
// The two run together; or, while that name is taken, with "~1", "~2"… between them.
std::string unused_name(std::string_view stem, std::string_view extension);

// "*" and "?" in any letter case. "*.*" matches every name.
bool matches_mask(std::string_view name, std::string_view mask);

struct FolderEntry {
  std::string name;
  Moment modified;
  std::int64_t size = 0;
  bool is_folder = false;
};

// The entries that match a folder followed by a mask, in name order. A missing folder has none; one that can't be
// read throws FileError.
std::vector<FolderEntry> list_folder(std::string_view pattern);

}  // namespace quor
