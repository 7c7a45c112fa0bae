// DoctoText.exe DOCUMENT: leaves the text of a Word or RTF document beside it, under the extension ".txt".
// When it fails, an earlier text stays.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/text.h"

namespace quor {
namespace {

constexpr std::chrono::minutes time_limit{1};
constexpr std::string_view word_signature = "\xD0\xCF\x11\xE0";

class PrivateFolder {
 public:
  PrivateFolder() : path_(std::filesystem::absolute(std::filesystem::temp_directory_path() / "DoctoText-XXXXXX")) {
    if (::mkdtemp(path_.data()) == nullptr) throw FileError(path_, errno);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// By how the file begins, since catdoc copies out whatever it doesn't know. Both read their standard input and write
// UTF-8.
std::vector<std::string> reader_for(std::string_view document) {
  const std::optional<std::string> bytes = read_file(document);
  if (!bytes) throw FileError(std::string(document), ENOENT);
  if (bytes->starts_with("PK")) return {"docx2txt"};
  if (bytes->starts_with("{\\rtf") || bytes->starts_with(word_signature)) return {"catdoc", "-w", "-d", "utf-8"};
  throw std::runtime_error(concat(document, " no es un documento de Word ni RTF"));
}

// The reader sees neither the document's name nor its folder: docx2txt would pass the name through a shell, and
// would execute a docx2txt.config that it found in the current folder.
void convert(std::string_view document) {
  const PrivateFolder folder;
  const Program reader{.arguments = reader_for(document),
                       .folder = folder.path(),
                       .input = native_path(document),
                       .output = folder.path() + "/text"};
  if (run_program(reader, time_limit) != 0)
    throw std::runtime_error(concat(reader.arguments.front(), " no pudo leer ", document));
  const std::vector<std::string> text = read_lines(reader.output, LineReader::any_width).value();
  if (std::ranges::all_of(text, blank)) throw std::runtime_error(concat(document, " no tiene texto"));
  write_lines(concat(without_extension(document), ".txt"), text);
}

}  // namespace
}  // namespace quor

int main(int count, char** arguments) {
  if (count != 2) {
    std::cerr << "uso: DoctoText.exe DOCUMENTO\n";
    return 2;
  }
  try {
    quor::convert(arguments[1]);
    return 0;
  } catch (const quor::FileError& error) {
    std::cerr << "DoctoText.exe: " << error.describe() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "DoctoText.exe: " << error.what() << '\n';
  }
  return 1;
}
