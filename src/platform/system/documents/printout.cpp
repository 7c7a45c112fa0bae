/*
 * Stores pages as numbered metafiles and reads them back on request; a file that can't be read and
 * a damaged one both end in FileError.
 */
#include "platform/system/documents/printout.h"

#include <cerrno>

#include "platform/system/documents/metafile.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quor {

Printout::Printout(std::string title) : title_(std::move(title)) {}

// Pages can be made again as long as this lives.
void Printout::add(const Page& page) {
  // The count goes up after the file is in place, so a failed write leaves it unchanged.
  TemporaryFile(file_of(pages_ + 1), to_metafile(page), Durability::cached).put_in_place();
  ++pages_;
}

std::string Printout::file_of(int number) const { return concat(folder_.path(), '/', number, ".wmf"); }

Page Printout::page(int number) const {
  auto page = from_metafile(read_file(file_of(number)).value_or(""));
  if (!page) throw FileError(file_of(number), EIO);
  return std::move(*page);
}

}  // namespace quor
