#include "platform/system/documents/printout.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/system/documents/metafile.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quor {

Printout::Printout(std::string title) : title_(std::move(title)) {
  std::error_code no_folder;  // the current one serves then
  folder_ = std::filesystem::temp_directory_path(no_folder) / "quor-XXXXXX";
  if (::mkdtemp(folder_.data()) == nullptr) throw FileError(folder_, errno);
}

Printout::~Printout() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void Printout::add(const Page& page) {
  write_in_place(file_of(pages_ + 1), to_metafile(page), Existing::replace);
  ++pages_;
}

std::string Printout::file_of(int number) const { return concat(folder_, '/', number, ".wmf"); }

Page Printout::page(int number) const {
  auto page = from_metafile(read_file(file_of(number)).value_or(""));
  if (!page) throw FileError(file_of(number), EIO);
  return std::move(*page);
}

}  // namespace quor
