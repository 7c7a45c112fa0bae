#include "platform/system/batch_file.h"

#include <cerrno>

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

}  // namespace

std::optional<std::string> batch_argument(std::string_view argument) {
  const bool fits_code_page = decode(to_windows_1252(argument)) == argument;
  if (!fits_code_page || argument.find_first_of("\"\r\n") != std::string_view::npos) return std::nullopt;
  return concat('"', replace_all(argument, "%", "%%"), '"');
}

std::optional<int> run_batch_file(std::string_view path, std::chrono::milliseconds limit, const std::string& errors) {
  auto file = LineReader::open(path);
  if (!file) throw FileError(std::string(path), ENOENT);
  Program program{.arguments = words_of(file->next().value_or("")), .errors = errors};
  if (program.arguments.empty()) return 0;
  if (!folder_of(program.arguments.front()).empty()) program.arguments.front() = native_path(program.arguments.front());
  return run_program(program, limit);
}

}  // namespace quor
