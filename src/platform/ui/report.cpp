/*
 * Fills one page at a time with bands and adds each finished page to the printout. print() ends
 * the page when a band doesn't fit and begins the next with its header; the last page is added
 * when the caller ends it with end_page().
 */
#include "platform/ui/report.h"

#include "platform/ui/list.h"

namespace quor {
namespace {

constexpr int gap_between_items = 20;

// In a band 6000 wide, an item at 1000 with the next at 3000 on its line gets 3000 - 20 - 1000 =
// 1980.
int room_for(const BandItem& item, const Band& band, int band_width) {
  int right = band_width;
  for (const BandItem& other : band.items) {
    if (other.top == item.top && other.left > item.left) right = std::min(right, other.left - gap_between_items);
  }
  return right - item.left;
}

}  // namespace

void Report::print(const Band& band) {
  // A band that stays with the next asks for twice its own room, as if the next were equally tall.
  const int needed = (band.gap + band.height) * (band.stays_with_next ? 2 : 1);
  if (next_top_ + needed > frame_.body.bottom()) end_page();
  if (!page_) {
    page_ = frame_.blank;
    next_top_ = frame_.body.top;
    place(frame_.header, frame_.header_area);
  }
  const Area area{frame_.body.left, next_top_ + band.gap, frame_.body.width, band.height};
  place(band, area);
  next_top_ = area.bottom();
}

void Report::end_page() {
  if (page_) printout_.add(*page_);
  page_.reset();
}

void Report::place(const Band& band, const Area& area) {
  const Font& font = page_->font;
  for (const BandItem& item : band.items) {
    const std::string text =
        item.variable ? cell_text(item.picture, item.variable.get()) : translator_.translate(item.caption);
    const Area room{area.left + item.left, area.top + item.top, room_for(item, band, area.width), font.line_height()};
    if (!text.empty()) page_->texts.push_back({room, std::string(font.fit(text, room.width))});
  }
}

}  // namespace quor
