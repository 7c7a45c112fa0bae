/*
 * Turns the suite's Windows paths into native ones, and answers questions about names, masks and
 * folders. look_up_native removes points that follow a folder's name, and as_on_disk then tries
 * look_up_in_run, the path as spelled, and at last respelled, which searches in any letter case.
 * The functions that look at the disk go through native_path, while those that split a path work
 * on its text alone and take either slash. refusal_as_file_name gives the reason, in Spanish, why
 * a code can't name a file.
 */
#include "platform/system/paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/system/disk.h"
#include "platform/system/encoding.h"
#include "platform/system/folder_index.h"
#include "platform/system/temporary_file.h"
#include "platform/system/text.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;

// Follows links, and gives nothing on any failure, not just for a missing file.
std::optional<struct stat> status_of(const std::string& native) {
  struct stat status{};
  return ::stat(native.c_str(), &status) == 0 ? std::optional(status) : std::nullopt;
}

// For a path that doesn't exist as it is spelled. Most often its folder does, and that takes one look.
NativePath respelled(const std::string& path) {
  // Without a slash, rfind gives npos and npos + 1 wraps to 0: the whole path is the name, and the
  // folder is empty and stands for ".".
  const auto slash = path.rfind('/');
  std::string name = path.substr(slash + 1);
  std::string folder = path.substr(0, slash + 1);
  auto folder_status = status_of(folder.empty() ? "." : folder);
  if (!folder_status && !folder.empty()) {
    // Each call drops one part, so the folders are put right from the outermost in. For
    // "Data/SUB/x" with "data/sub/x" on disk, "Data" becomes "data", then "SUB" becomes "sub", and
    // the look below finds "x" as it is spelled.
    folder = respelled(path.substr(0, slash)).path + '/';
    if (status_of(folder + name)) return {folder + name, true};
    folder_status = status_of(folder);
  }
  if (name.empty()) return {folder, folder_status.has_value()};
  // Windows ignores the points that end a name.
  if (const auto last = name.find_last_not_of('.'); last != npos) name.resize(last + 1);
  if (!folder_status) return {folder + name, false};
  const auto found = find_in_any_case(folder.empty() ? "." : folder, *folder_status, name);
  // A name that isn't found keeps the caller's spelling in the corrected folder, so that a new
  // file can be made there.
  return {folder + found.value_or(name), found.has_value()};
}

NativePath as_on_disk(std::string path) {
  std::ranges::replace(path, '\\', '/');
  if (auto in_run = look_up_in_run(path)) return *std::move(in_run);
  if (path.empty() || status_of(path)) return {path, !path.empty()};
  return respelled(path);
}

// A folder's name followed by ".\" means that folder, even beside another whose name does end in the point.
std::string without_points_after_folders(std::string path) {
  for (auto point = path.find(".\\"); point != npos; point = path.find(".\\", point + 1)) {
    const std::string folder = path.substr(0, point);
    // The added slash makes only a folder count as existing. In "data.\x" the point goes if "data"
    // is a folder; in "..\x" the part before the point is ".", not a plain name, so the path
    // stays.
    if (is_plain_name(file_name_of(folder)) && as_on_disk(folder + '/').exists) path.erase(point, 1);
  }
  return path;
}

}  // namespace

NativePath look_up_native(std::string_view path) {
  return as_on_disk(without_points_after_folders(std::string(clip(before_nul(path)))));
}

std::string native_path(std::string_view path) { return look_up_native(path).path; }

std::string current_folder() { return std::filesystem::current_path(); }

std::string windows_spelling(std::string_view native) { return replace_all(native, "/", "\\"); }

// Keeps the final separator, so folder and file name joined give the path again. Without a
// separator the folder is empty.
std::string_view folder_of(std::string_view path) { return path.substr(0, path.find_last_of("\\/") + 1); }
std::string_view file_name_of(std::string_view path) { return path.substr(folder_of(path).size()); }

std::string_view extension_of(std::string_view path) {
  const std::string_view name = file_name_of(path);
  // The point belongs to the extension. A name without one has an empty extension, even when a
  // folder in its path has a point.
  return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view without_extension(std::string_view path) {
  return path.substr(0, path.size() - extension_of(path).size());
}

bool is_plain_name(std::string_view name) {
  const auto forbidden = [](unsigned char byte) { return byte < ' ' || byte == '/' || byte == '\\'; };
  // A name of nothing but points and spaces is refused, and with it "", "." and "..".
  return name.find_first_not_of(". ") != npos && std::ranges::none_of(name, forbidden);
}

namespace {

// Windows takes the superscript digits of its code page as digits of a port too.
constexpr std::string_view port_digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "¹", "²", "³"};

bool is_device_name(std::string_view stem) {
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  if (!stem.starts_with("COM") && !stem.starts_with("LPT")) return false;
  // The rest must be exactly one digit: "COM1" is a device, "COM" and "COM10" are not. The
  // superscripts take two bytes in UTF-8, hence strings and not chars. The stem must already be in
  // upper case.
  return std::ranges::count(port_digits, stem.substr(3)) > 0;
}

std::string quoted(char32_t code) {
  std::string text = "\"";
  append_utf8(text, code);
  return text + '"';
}

// "U+65E5": a log in Windows-1252 can't show the character itself.
std::string unicode_number(char32_t code) {
  std::string digits;
  // Takes four bits at a time from the low end and puts each digit in front, with zeros up to four
  // digits: 0x41 gives "0041".
  for (; code != 0 || digits.size() < 4; code >>= 4) digits.insert(digits.begin(), "0123456789ABCDEF"[code & 0xF]);
  return "U+" + digits;
}

std::optional<std::string> refused_character(std::string_view code) {
  for (const char32_t character : code_points(code)) {
    if (character < U' ' || character == 0x7F)
      return concat("lleva un carácter de control (", static_cast<unsigned>(character), ')');
    if (std::u32string_view(U"<>:\"/\\|?*").find(character) != std::u32string_view::npos)
      return "lleva el carácter " + quoted(character);
  }
  if (const auto lacking = lacking_in_windows_1252(code)) {
    return concat("lleva el carácter ", unicode_number(*lacking), ", que el sistema no escribe en un nombre");
  }
  return std::nullopt;
}

std::optional<std::string> refused_ends(std::string_view code) {
  const auto said = [](char end) { return end == ' ' ? "un blanco" : "un punto"; };
  // front() and back() need a code that isn't empty, which refusal_as_file_name makes sure of
  // first.
  if (code.front() == ' ' || code.front() == '.') return concat("empieza con ", said(code.front()));
  if (code.back() == ' ' || code.back() == '.') return concat("termina con ", said(code.back()));
  return std::nullopt;
}

// Those of a folder that can be read; a missing one has none. `spelled` is the folder as the caller wrote it.
std::vector<std::string> readable_names_in(const std::string& folder, std::string_view spelled) {
  std::error_code unreadable;
  std::vector<std::string> names = names_in(folder, unreadable);
  const int code = unreadable.value();
  // A folder that breaks off halfway throws too, so a partial list is never taken for the whole.
  if (code != 0 && code != ENOENT && code != ENOTDIR) {
    throw FileError(std::string(spelled.empty() ? "." : spelled.substr(0, spelled.size() - 1)), code);
  }
  return names;
}

}  // namespace

std::optional<std::string> refusal_as_file_name(std::string_view code) {
  if (code.empty()) return "está en blanco";
  if (auto refusal = refused_character(code)) return refusal;
  if (auto refusal = refused_ends(code)) return refusal;
  // The stem ends at the first point, not the last: "con.tar.gz" is refused as "CON".
  const std::string stem = upper(clip(code.substr(0, code.find('.'))));
  if (is_device_name(stem)) return concat(stem, " es el nombre de un dispositivo");
  return std::nullopt;
}

bool file_exists(std::string_view path) {
  const auto status = status_of(native_path(path));
  return status && S_ISREG(status->st_mode);
}

bool folder_exists(std::string_view path) {
  const auto status = status_of(native_path(path));
  return status && S_ISDIR(status->st_mode);
}

std::string unused_name(std::string_view stem, std::string_view extension) {
  std::string name = concat(stem, extension);
  // native_path ignores letter case, so "COPIA.TXT" also takes the name "copia.txt", and
  // "copia~1.txt" is tried next. The name is only free at this moment; nothing reserves it.
  for (int number = 1; status_of(native_path(name)); ++number) name = concat(stem, '~', number, extension);
  return name;
}

bool matches_mask(std::string_view name, std::string_view mask) {
  // This mask also takes names without a point, which the general matching below would refuse.
  if (mask == "*.*") return true;
  const std::u32string text = code_points(upper(name));
  const std::u32string wanted = code_points(upper(mask));
  std::size_t at = 0;
  std::size_t next = 0;
  std::size_t after_star = npos;  // where to try again, with the last "*" taking one more character
  std::size_t star_end = 0;
  while (at < text.size()) {
    if (next < wanted.size() && wanted[next] == U'*') {
      after_star = ++next;
      star_end = at;
    } else if (next < wanted.size() && (wanted[next] == U'?' || wanted[next] == text[at])) {
      ++next;
      ++at;
    } else if (after_star != npos) {
      // The last "*" takes one more character and matching resumes after it. For "AAB" and "*AB",
      // the second "A" fails against "B", so the star takes the first "A" and "AB" then fits.
      next = after_star;
      at = ++star_end;
    } else {
      return false;
    }
  }
  // The text is used up, so what is left of the mask may only be stars: "AB" fits "AB*" but not
  // "AB?".
  return wanted.find_first_not_of(U'*', next) == npos;
}

std::vector<FolderEntry> list_folder(std::string_view pattern) {
  const std::string folder = folder_of(pattern).empty() ? "./" : native_path(folder_of(pattern));
  std::vector<FolderEntry> entries;
  for (std::string& name : readable_names_in(folder, folder_of(pattern))) {
    if (!matches_mask(name, clip(file_name_of(pattern)))) continue;
    // A pipe, a socket or a device is nothing that the suite could read or write as a file.
    const auto status = status_of(folder + name);
    // An entry that vanished since the listing has no status and is left out.
    if (status && (S_ISREG(status->st_mode) || S_ISDIR(status->st_mode))) {
      entries.push_back({std::move(name), local_moment(status->st_mtim), status->st_size, S_ISDIR(status->st_mode)});
    }
  }
  // The spelling breaks ties between names that differ only in case, so the order doesn't depend
  // on the disk's.
  std::ranges::sort(entries, {}, [](const FolderEntry& entry) { return std::pair(upper(entry.name), entry.name); });
  return entries;
}

}  // namespace quor
