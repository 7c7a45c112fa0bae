#include "platform/system/batch_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/text.h"

namespace quor {
namespace {

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  bool in_word = false;
  bool in_quotes = false;
  for (const char character : replace_all(line, "%%", "%")) {
    if (character == '"') in_quotes = !in_quotes;
    const bool starts_word = !std::exchange(in_word, in_quotes || character != ' ') && in_word;
    if (starts_word) words.emplace_back();
    if (in_word && character != '"') words.back() += character;
  }
  return words;
}

std::string find_program(const std::string& name) {
  if (!folder_of(name).empty()) return native_path(name);
  const char* const search_path = std::getenv("PATH");
  std::vector<std::string> folders = split(search_path != nullptr ? search_path : "", ":");
  folders.insert(folders.begin(), ".");
  std::error_code ignored;
  folders.push_back(std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path());
  for (const std::string& folder : folders) {
    std::string candidate = native_path(concat(folder, '/', name));
    if (file_exists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  throw FileError(name, ENOENT);
}

}  // namespace

std::optional<std::string> batch_argument(std::string_view argument) {
  const bool fits_code_page = decode(to_windows_1252(argument)) == argument;
  if (!fits_code_page || argument.find_first_of("\"\r\n") != std::string_view::npos) return std::nullopt;
  return concat('"', replace_all(argument, "%", "%%"), '"');
}

std::optional<int> run_batch_file(std::string_view path, std::chrono::milliseconds limit) {
  auto file = LineReader::open(path);
  if (!file) throw FileError(std::string(path), ENOENT);
  Program program{.arguments = words_of(file->next().value_or(""))};
  if (program.arguments.empty()) return 0;
  program.arguments.front() = find_program(program.arguments.front());
  return run_program(program, limit);
}

}  // namespace quor
