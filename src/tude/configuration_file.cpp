#include "tude/configuration_file.h"

#include <charconv>
#include <cmath>

#include "platform/system/encoding.h"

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

template <class Number>
bool is_whole_number(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(number)) return false;
  }
  return error == std::errc{} && end == text.data() + text.size();
}

// Why the cell can't go into its column, or nothing. An empty cell is a column's default.
const char* fault_of(const Column& column, const Value& cell) {
  const std::string& text = cell.held_text();
  switch (column.type) {
    case Value::Type::integer:
      return text.empty() || is_whole_number<std::int64_t>(text) ? nullptr : "no es un número entero que quepa";
    case Value::Type::real: return text.empty() || is_whole_number<double>(text) ? nullptr : "no es un número";
    case Value::Type::text: break;
  }
  return is_utf8(text) ? nullptr : "no es un texto que se pueda leer";
}

// The first of the row's cells that its column can't hold, told with the place where it stands.
std::string refusal_of(const Schema& table, const Values& row, std::size_t line_number) {
  for (std::size_t at = 0; at < row.size(); ++at) {
    if (const char* fault = fault_of(table.columns()[at], row[at])) {
      return concat("La línea ", line_number, " (", table.name(), ", ", table.columns()[at].name, ") ", fault);
    }
  }
  return {};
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

ParsedConfiguration parse_configuration(std::string_view text, const TableList& tables) {
  const ParsedConfiguration damaged{.refusal = "El archivo está dañado o no es una exportación de estas tablas"};
  const auto lines = checked_lines(text);
  if (!lines) return damaged;

  ParsedConfiguration parsed;
  auto line = lines->begin();
  const auto line_number = [&] { return line - lines->begin() + 2; };  // after the first, counted from 1
  for (const KnownTable* table : tables) {
    if (line == lines->end() || *line++ != heading(*table)) return damaged;
    Rows rows;
    for (; line != lines->end() && !line->starts_with('['); ++line) {
      rows.push_back(parse_row(*line));
      if (rows.back().size() != table->schema->columns().size()) return damaged;
      if (std::string refusal = refusal_of(*table->schema, rows.back(), line_number()); !refusal.empty()) {
        return {.refusal = std::move(refusal)};
      }
    }
    parsed.configuration.push_back({table, std::move(rows)});
  }
  if (line != lines->end()) return damaged;
  return parsed;
}

}  // namespace quor::tude
