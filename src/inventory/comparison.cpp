#include "inventory/comparison.h"

namespace quor {
namespace {

constexpr std::string_view sign_characters = "<>=";
constexpr std::string_view digits = "0123456789";

constexpr std::pair<std::string_view, std::string_view> comparison_words[] = {
    {">=", " Mayor o Igual"}, {"<=", " Menor o Igual"}, {"<>", " Diferente"}, {">", " Mayor"}, {"<", " Menor"},
};

std::string_view word_for(std::string_view sign) {
  for (const auto& [known, word] : comparison_words) {
    if (known == sign) return word;
  }
  return {};
}

std::string_view sign_at(std::string_view line, std::size_t at) {
  const std::string_view pair = line.substr(at, 2);
  return pair.substr(0, pair.find_first_not_of(sign_characters));
}

bool is_decimal_point(std::string_view text, std::size_t at) {
  return at < text.size() && text[at] == '.' && text.find_first_of(digits, at) == at + 1;
}

// The number whose first digit is at `first`, with its sign and its decimals.
std::string_view number_at(std::string_view text, std::size_t first) {
  const auto preceded_by = [&](std::string_view marks) {
    const bool follows_an_operand = first > 1 && (is_name_character(text[first - 2]) || text[first - 2] == ')');
    return first > 0 && marks.find(text[first - 1]) != nowhere && !follows_an_operand;
  };
  std::size_t end = text.find_first_not_of(digits, first);
  if (preceded_by(".")) {
    --first;
  } else if (is_decimal_point(text, end)) {
    end = text.find_first_not_of(digits, end + 1);
  }
  if (preceded_by("+-")) --first;
  return text.substr(0, end).substr(first);
}

}  // namespace

Comparison comparison_of(const SourceLine& line, std::size_t start, std::size_t end) {
  if (const auto after = line.written.find_first_of(sign_characters, start + 1); after != nowhere) {
    const std::string_view sign = sign_at(line.written, after);
    return {.sign = sign, .from = after + sign.size()};
  }
  if (const auto before = line.written.find_first_of(sign_characters); before != nowhere) {
    return {.sign = sign_at(line.written, before), .to = end};
  }
  return {.from = line.written.size()};
}

ComparedValue compared_value(const SourceLine& line, const Comparison& comparison) {
  const std::string_view whole = line.written.substr(0, comparison.to);
  ComparedValue value;
  if (const auto opening = whole.find('\'', comparison.from); opening != nowhere) {
    const std::string_view quoted = clip(whole.substr(0, whole.find('\'', opening + 1)).substr(opening + 1));
    value.text = quoted.empty() ? "Blanco" : quoted;
  } else {
    value.next_term = line.find(" AND", comparison.from);
    const std::string_view term = whole.substr(0, value.next_term).substr(comparison.from);
    const std::size_t digit = term.find_first_of(digits);
    value.unquoted = quita_comillas(term.substr(0, digit));
    value.text = digit != nowhere ? number_at(term, digit) : value.unquoted;
  }
  if (value.text.empty()) value.text = "Boleano";
  value.text += word_for(comparison.sign);
  return value;
}

bool has_full_stop(std::string_view line, std::size_t from) {
  std::size_t point = line.find('.', from);
  while (is_decimal_point(line, point)) point = line.find('.', point + 1);
  return point != nowhere;
}

}  // namespace quor
