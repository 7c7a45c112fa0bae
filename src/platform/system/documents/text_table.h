// A table of texts, and the files that other programs read it from. In each of them a value stays a text.
#pragma once

#include "platform/system/picture.h"

namespace quor {

struct TextTable {
  struct Column {
    std::string title;
    int width = 0;  // in characters
    Picture picture;
  };
  using Row = std::vector<std::string>;

  Row titles() const;

  std::string title;
  std::vector<Column> columns;
  std::vector<Row> rows;
};

// Each throws FileError, and a file that was there then stays.
void write_html(std::string_view path, const TextTable& table);
void write_xml(std::string_view path, const TextTable& table);
void write_rtf(std::string_view path, const TextTable& table);
void write_xlsx(std::string_view path, const TextTable& table);
// Values between quotes, separated by ";".
void write_delimited(std::string_view path, const TextTable& table);

}  // namespace quor
