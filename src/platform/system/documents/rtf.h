#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quor {

// A document that word processors open, written from top to bottom.
class Rtf {
 public:
  enum class Paper : bool { upright, landscape };
  using Row = std::vector<std::string>;

  explicit Rtf(Paper paper = Paper::upright);

  void add_paragraph(std::string_view text);
  // Across the page, which the columns share in proportion to `widths`. The first row is the heading.
  void add_table(const std::vector<Row>& rows, const std::vector<int>& widths);

  std::string bytes() const { return text_ + "}\r\n"; }

 private:
  std::string cell_borders(const std::vector<int>& widths) const;

  int paper_width_;
  std::string text_;
};

}  // namespace quor
