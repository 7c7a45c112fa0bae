/*
 * Writes one table in five formats. HTML, XML, RTF and delimited text are built in memory and then
 * written in one call; the workbook is made by libxlsxwriter in a temporary file that takes the
 * target's place at the end. titles() gives the headings as a row, so they can go through the same
 * code as the data. The RTF and xlsx writers look cells up by column, so there a row needs a cell
 * for every column.
 */
#include "platform/system/documents/text_table.h"

#include <xlsxwriter.h>

#include <cerrno>

#include "platform/system/documents/rtf.h"
#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/temporary_file.h"

namespace quor {
namespace {

// On paper a title may wrap between its words, and a long value anywhere.
int width_on_paper(const TextTable& table, std::size_t column) {
  std::size_t width = 0;
  for (const std::string& word : split(table.columns[column].title, " ")) width = std::max(width, length(word));
  // A value counts for 20 characters at most: one of 35 gives 20 + 4 = 24, so a single long text
  // can't take the page from the other columns.
  for (const TextTable::Row& row : table.rows) width = std::max(width, length(left(row[column], 20)));
  return static_cast<int>(width) + 4;
}

// Plain ASCII, for HTML and XML. Characters that XML forbids are left out.
std::string markup_text(std::string_view text) {
  std::string markup;
  for (const char32_t character : code_points(text)) {
    // A carriage return goes too, so a Windows line end is left as one newline.
    if ((character < ' ' && character != '\n' && character != '\t') || character == 0xFFFE || character == 0xFFFF)
      continue;
    // Newlines and tabs are written as numeric references as well, because raw ones in an XML
    // attribute are read as blanks. An "é" becomes the reference to 233.
    const bool plain = character >= ' ' && character < 0x7F &&
                       std::u32string_view(U"<>&\"").find(character) == std::u32string_view::npos;
    markup += plain ? std::string(1, static_cast<char>(character)) : concat("&#", std::uint32_t{character}, ';');
  }
  return markup;
}

std::string html_row(const TextTable::Row& row, std::string_view tag) {
  std::string html = "<tr>";
  for (const std::string& cell : row) html += concat('<', tag, '>', markup_text(cell), "</", tag, '>');
  return html + "</tr>";
}

// A spreadsheet would work out a value that begins like a formula, quoted or not; an apostrophe keeps it a text.
std::string delimited_row(TextTable::Row row) {
  for (std::string& cell : row) {
    // Negative numbers are caught too: -5 comes out as '-5 between the quotes.
    const bool like_a_formula = trim(cell).find_first_of("=+-@\t\r") == 0;
    cell = concat('"', like_a_formula ? "'" : "", replace_all(cell, "\"", "\"\""), '"');
  }
  return join(row, ";");
}

bool fill_sheet(lxw_workbook* book, const TextTable& table) {
  lxw_worksheet* const sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* const heading = workbook_add_format(book);
  lxw_format* const text = workbook_add_format(book);
  format_set_bold(heading);
  // "@" is the spreadsheet's text format, so an entry such as 007 stays a text when it is edited.
  format_set_num_format(text, "@");
  worksheet_freeze_panes(sheet, 1, 0);

  bool whole = true;
  for (lxw_col_t column = 0; const TextTable::Column& about : table.columns) {
    // The declared width counts up to 60, but the title gets its length plus 2 in any case: 80
    // with a title of 10 gives 60, 5 with a title of 12 gives 14.
    const int width = std::max(std::min(about.width, 60), static_cast<int>(length(about.title)) + 2);
    worksheet_set_column(sheet, column, column, width, nullptr);
    worksheet_write_string(sheet, 0, column, about.title.c_str(), heading);
    for (lxw_row_t line = 1; const TextTable::Row& row : table.rows) {
      const std::string cell = replace_all(row[column], crlf, "\n");
      // The call stands before the &&, so the remaining cells are still written after one is
      // refused, for instance for being longer than 32767 characters.
      whole = worksheet_write_string(sheet, line++, column, cell.c_str(), text) == LXW_NO_ERROR && whole;
    }
    ++column;
  }
  return whole;
}

}  // namespace

TextTable::Row TextTable::titles() const {
  Row row(columns.size());
  std::ranges::transform(columns, row.begin(), &Column::title);
  return row;
}

// In the style, pre-wrap keeps line breaks and runs of blanks visible, and mso-number-format has
// Excel take the cells as text.
void write_html(std::string_view path, const TextTable& table) {
  std::vector<std::string> lines = {
      "<!DOCTYPE html>",
      concat(R"(<html lang="es"><head><meta charset="utf-8"><title>)", markup_text(table.title), "</title><style>"),
      "body { font-family: sans-serif } table { border-collapse: collapse }",
      R"(th, td { border: 1px solid #999; padding: 2px 6px; white-space: pre-wrap; mso-number-format: "\@" })",
      concat("</style></head><body><h1>", markup_text(table.title), "</h1><table>"),
      html_row(table.titles(), "th")};
  for (const TextTable::Row& row : table.rows) lines.push_back(html_row(row, "td"));
  lines.emplace_back("</table></body></html>");
  write_lines(path, lines);
}

void write_xml(std::string_view path, const TextTable& table) {
  std::vector<std::string> lines = {R"(<?xml version="1.0"?>)",
                                    concat("<lista titulo=\"", markup_text(table.title), "\">")};
  for (const TextTable::Row& row : table.rows) {
    lines.emplace_back("  <registro>");
    // A row may be shorter than the list of columns but not longer, since the index also picks the
    // title.
    for (std::size_t at = 0; at < row.size(); ++at) {
      lines.push_back(concat("    <campo nombre=\"", markup_text(table.columns[at].title), "\">", markup_text(row[at]),
                             "</campo>"));
    }
    lines.emplace_back("  </registro>");
  }
  lines.emplace_back("</lista>");
  write_lines(path, lines);
}

void write_rtf(std::string_view path, const TextTable& table) {
  std::vector<int> widths(table.columns.size());
  for (std::size_t column = 0; column < widths.size(); ++column) widths[column] = width_on_paper(table, column);
  // The titles go first because add_table() makes the first row the heading.
  std::vector<Rtf::Row> rows = {table.titles()};
  rows.insert(rows.end(), table.rows.begin(), table.rows.end());

  Rtf document(Rtf::Paper::landscape);
  document.add_paragraph(table.title);
  document.add_table(rows, widths);
  write_file(path, document.bytes());
}

void write_xlsx(std::string_view path, const TextTable& table) {
  TemporaryFile file(native_path(path), "");
  lxw_workbook* const book = workbook_new(file.native_name().c_str());
  if (book == nullptr) throw FileError(std::string(path), ENOMEM);
  const bool filled = fill_sheet(book, table);
  // workbook_close() also frees the book, so it has to run even when filling failed; testing
  // `filled` first would skip it. The target is replaced after both have succeeded.
  if (workbook_close(book) != LXW_NO_ERROR || !filled) throw FileError(std::string(path), EIO);
  file.put_in_place();
}

void write_delimited(std::string_view path, const TextTable& table) {
  std::vector<std::string> lines = {delimited_row(table.titles())};
  for (const TextTable::Row& row : table.rows) lines.push_back(delimited_row(row));
  write_lines(path, lines);
}

}  // namespace quor
