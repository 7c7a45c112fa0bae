// A report is bands of items, printed one below the other on as many pages as they need.
#pragma once

#include "platform/system/documents/printout.h"
#include "platform/ui/managers.h"

namespace quor {

// Placed within its band, in thousandths of an inch. It is clipped before the next item on its line.
struct BandItem {
  BandItem(int x, int y, const char* text) : left(x), top(y), caption(text) {}
  // The variable is read each time the band is printed.
  BandItem(int x, int y, Variable source, Picture shown_as)
      : left(x), top(y), variable(std::move(source)), picture(shown_as) {}

  int left;
  int top;
  std::string caption;
  Variable variable;
  Picture picture;
};

struct Band {
  int gap = 0;  // above it
  int height = 0;
  bool stays_with_next = false;  // it never ends a page
  std::vector<BandItem> items;
};

// What every page has.
struct PageFrame {
  Page blank;  // the paper, the font and the images
  Area header_area;
  Band header;
  Area body;
};

// Only the page being filled is in memory. What the disk refuses throws FileError.
class Report {
 public:
  Report(std::string title, PageFrame frame, const Translator& translator)
      : printout_(std::move(title)), frame_(std::move(frame)), translator_(translator) {}

  // A band that begins a page prints the page's header first.
  void print(const Band& band);
  void end_page();

  // Of the page being filled.
  int page_number() const { return printout_.pages() + 1; }
  const Printout& printout() const { return printout_; }

 private:
  void place(const Band& band, const Area& area);

  Printout printout_;
  PageFrame frame_;
  const Translator& translator_;
  std::optional<Page> page_;
  int next_top_ = 0;
};

}  // namespace quor
