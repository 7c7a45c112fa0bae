#include "tude/configuration_file.h"

#include <charconv>

namespace quor::tude {
namespace {

constexpr std::string_view first_line = "TUDE 1";
constexpr std::string_view last_word = "FIN ";

std::string heading(const KnownTable& table) {
  return concat('[', table.schema->name(), "] ", table.schema->column_list());
}

// The checksum is FNV-1a.
std::string last_line(std::string_view text) {
  std::uint64_t sum = 0xcbf29ce484222325;
  for (const unsigned char byte : text) sum = (sum ^ byte) * 0x100000001b3;
  return concat(last_word, sum, crlf);
}

std::string escaped(std::string_view cell) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string text;
  for (const unsigned char byte : cell) {
    if (byte >= ' ' && byte <= '~' && byte != '%' && byte != '[') {
      text += static_cast<char>(byte);
    } else {
      text += {'%', digits[byte / 16], digits[byte % 16]};
    }
  }
  return text;
}

std::string unescaped(std::string_view text) {
  std::string cell;
  for (std::size_t at = 0; at < text.size(); ++at) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '%' && at + 2 < text.size()) {
      std::from_chars(&text[at + 1], &text[at + 2] + 1, byte, 16);
      at += 2;
    }
    cell += static_cast<char>(byte);
  }
  return cell;
}

std::string row_line(const Values& row) {
  std::vector<std::string> cells;
  for (const Value& value : row) cells.push_back(escaped(value.text()));
  return join(cells, "\t");
}

Values parse_row(std::string_view line) {
  Values row;
  for (const std::string& cell : split(line, "\t")) row.emplace_back(unescaped(cell));
  return row;
}

// The lines between the first and the last, when those two are as they should be.
std::optional<std::vector<std::string>> checked_lines(std::string_view text) {
  const std::string_view body = text.substr(0, text.rfind(last_word));
  if (!body.starts_with(concat(first_line, crlf)) || text.substr(body.size()) != last_line(body)) return std::nullopt;
  std::vector<std::string> lines = split(body, crlf);
  lines.pop_back();
  lines.erase(lines.begin());
  return lines;
}

}  // namespace

std::string configuration_text(const Configuration& configuration) {
  std::string text = concat(first_line, crlf);
  for (const auto& [table, rows] : configuration) {
    text.append(heading(*table)).append(crlf);
    for (const Values& row : rows) text.append(row_line(row)).append(crlf);
  }
  return text + last_line(text);
}

std::optional<Configuration> parse_configuration(std::string_view text, const TableList& tables) {
  const auto lines = checked_lines(text);
  if (!lines) return std::nullopt;

  Configuration configuration;
  auto line = lines->begin();
  for (const KnownTable* table : tables) {
    if (line == lines->end() || *line++ != heading(*table)) return std::nullopt;
    Rows rows;
    for (; line != lines->end() && !line->starts_with('['); ++line) {
      rows.push_back(parse_row(*line));
      if (rows.back().size() != table->schema->columns().size()) return std::nullopt;
    }
    configuration.push_back({table, std::move(rows)});
  }
  if (line != lines->end()) return std::nullopt;
  return configuration;
}

}  // namespace quor::tude
