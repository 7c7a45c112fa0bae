#pragma once

#include "platform/system/documents/page.h"
#include "platform/system/temporary_file.h"

namespace quor {

// Pages, each kept as a metafile in a temporary folder for as long as this lives. They count from 1.
// What the disk refuses throws FileError.
class Printout {
 public:
  explicit Printout(std::string title);
  Printout(const Printout&) = delete;
  Printout& operator=(const Printout&) = delete;

  const std::string& title() const { return title_; }
  int pages() const { return pages_; }

  void add(const Page& page);
  std::string file_of(int number) const;
  Page page(int number) const;

 private:
  std::string title_;
  PrivateFolder folder_{"quor"};
  int pages_ = 0;
};

struct PrinterSettings {
  int copies = 1;
  std::string file;  // when there is one, printing writes it as a PDF
};

}  // namespace quor
