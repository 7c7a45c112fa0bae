/*
 * Reads comparisons by searching the text, without parsing expressions. comparison_of() and
 * clause_of() have terms_of() make a copy of the line in which ";" marks where terms end;
 * operand_from() or operand_before() measures the operand on that copy, and bare() narrows the
 * range. The offsets are then applied to the written line, so every replacement in the copy has to
 * keep its length. compared_value() turns the result into text. A sign found in a line is a view
 * of that line's text, which must outlive the Comparison.
 */
#include "inventory/comparison.h"

namespace quor {
namespace {

constexpr std::string_view sign_characters = "<>=";
// TO is among them so that a range in a CASE gives its first bound: "OF 1 TO 5" yields 1.
constexpr std::string_view term_enders[] = {"IF", "ELSIF", "WHILE", "UNTIL", "THEN", "AND",
                                            "OR", "XOR",   "OROF",  "TO",    "ELSE", "END"};

constexpr std::pair<std::string_view, std::string_view> comparison_words[] = {
    {">=", " Mayor o Igual"}, {"<=", " Menor o Igual"}, {"<>", " Diferente"}, {">", " Mayor"}, {"<", " Menor"},
};

// "=" is not in the table and gets no word, so a value that stands alone means equality.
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

// At the start of a text callers pass 0 - 1, which wraps to a huge offset; the bounds check makes
// that "no name character".
bool name_goes_on_at(std::string_view text, std::size_t at) { return at < text.size() && is_name_character(text[at]); }

std::size_t find_word(std::string_view text, std::string_view word, std::size_t from = 0) {
  std::size_t at = text.find(word, from);
  while (at != nowhere && (name_goes_on_at(text, at - 1) || name_goes_on_at(text, at + word.size())))
    at = text.find(word, at + 1);
  return at;
}

void fill_word(std::string& text, std::string_view word, char filler) {
  for (std::size_t at = 0; (at = find_word(text, word, at)) != nowhere;)
    text.replace(at, word.size(), word.size(), filler);
}

// The line with ";" for whatever ends a term, and blanks for negations. Offsets stay.
std::string terms_of(const SourceLine& line) {
  std::string terms = with_quotes_filled(line.capitals);
  for (const std::string_view word : term_enders) fill_word(terms, word, ';');
  fill_word(terms, "NOT", ' ');
  for (std::size_t at = 0; at < terms.size(); ++at) {
    if (terms[at] == '~' || terms[at] == '|') terms[at] = ' ';
    // A stop with a name character after it, as in "A.B", belongs to the operand and stays.
    if (terms[at] == '.' && !name_goes_on_at(terms, at + 1)) terms[at] = ';';
  }
  return terms;
}

// Without the blanks and the parentheses around it.
Comparison bare(std::string_view terms, Comparison operand) {
  const std::string_view text = trim(terms.substr(operand.from, operand.to - operand.from));
  if (text.empty()) return {operand.sign, operand.to, operand.to};
  const std::size_t from = terms.find_first_not_of(' ', operand.from);
  // The first parenthesis has to close at the very end: "((5))" comes down to 5, while "(A)+(B)"
  // stays whole.
  const bool enclosed = text.starts_with('(') && balanced_size(text.substr(1)) + 2 == text.size();
  return enclosed ? bare(terms, {operand.sign, from + 1, from + text.size() - 1})
                  : Comparison{operand.sign, from, from + text.size()};
}

Comparison operand_from(std::string_view terms, std::size_t from, std::string_view sign) {
  return bare(terms, {sign, from, from + balanced_size(terms.substr(from), ",;")});
}

Comparison operand_before(std::string_view terms, std::size_t to, std::string_view sign) {
  std::size_t from = to;
  for (int depth = 0; from > 0; --from) {
    const char byte = terms[from - 1];
    depth += int{byte == ')'} - int{byte == '('};
    // Going left, a "(" still unclosed bounds the operand: in "IF (5 < X)" the walk from "<" stops
    // there and leaves 5. Commas inside a call's parentheses do not stop it.
    if (depth < 0 || (depth == 0 && (byte == ',' || byte == ';'))) break;
  }
  return bare(terms, {sign, from, to});
}

}  // namespace

Comparison comparison_of(const SourceLine& line, std::size_t start) {
  const std::string terms = terms_of(line);
  const std::size_t term_end = terms.find(';', start);
  if (const auto after = terms.find_first_of(sign_characters, start + 1); after < term_end) {
    // Cut from the written line, since `terms` is gone once this returns. "IF X >= 5 AND Y = 1"
    // gives ">=" and the operand 5, as AND ends the term.
    const std::string_view sign = sign_at(line.written, after);
    return operand_from(terms, after + sign.size(), sign);
  }
  // Without a ";" before the variable, the failed search plus one wraps to 0, the line's start.
  const std::size_t term_start = terms.rfind(';', start) + 1;
  if (const auto before = terms.find_first_of(sign_characters, term_start); before < start) {
    return operand_before(terms, before, sign_at(line.written, before));
  }
  // No sign in the term: the empty range at the line's end becomes "Boleano" in compared_value().
  return {.from = terms.size(), .to = terms.size()};
}

std::optional<Comparison> clause_of(const SourceLine& line) {
  const std::size_t start = line.capitals.find_first_not_of(" \t");
  for (const std::string_view keyword : {"OF", "OROF"}) {
    if (line.blank_before(start) && find_word(line.capitals, keyword) == start)
      return operand_from(terms_of(line), start + keyword.size(), "");
  }
  return std::nullopt;
}

std::string compared_value(const SourceLine& line, const Comparison& comparison) {
  const std::string_view operand = comparison.operand_in(line);
  std::string value = operand.empty() ? "Boleano" : quita_comillas(operand);
  // The first quoted text wins over what surrounds it: UPPER('abc') gives abc. Without a closing
  // quote, the rest of the operand counts.
  if (const auto opening = operand.find('\''); opening != nowhere) {
    const std::string_view quoted = clip(operand.substr(0, operand.find('\'', opening + 1)).substr(opening + 1));
    value = quoted.empty() ? "Blanco" : quoted;
  }
  return concat(value, word_for(comparison.sign));
}

bool has_keyword(const SourceLine& line, std::string_view keyword) {
  return line.has(keyword) && line.blank_before(find_word(with_quotes_filled(line.capitals), keyword));
}

bool closes_block(const SourceLine& line) {
  const std::string_view text = line.capitals;
  // For a text that is just "END" the offset wraps past the end, so it still closes; "APPEND" does
  // not.
  return text.ends_with('.') || (text.ends_with("END") && !name_goes_on_at(text, text.size() - 4));
}

}  // namespace quor
