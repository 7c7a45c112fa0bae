#include "platform/database/spanish.h"

#include "platform/database/spanish_order.h"
#include "platform/system/text.h"

namespace quor {
namespace {

std::string utf8(char32_t code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

std::string quoted(std::string_view text) { return concat('\'', text, '\''); }

// Under "C" the server's lower() folds only A-Z. translate() puts one letter for another; those that become two, as
// æ or ñ in a sort key, become their first spelling and then replace() spells them.
std::string postgresql_spelling(std::string_view operand, std::string_view spanish::Letter::* as) {
  std::string from;
  std::string to;
  std::vector<std::pair<std::string, std::string_view>> longer;
  for (const spanish::Letter& letter : spanish::letters()) {
    const std::string_view result = letter.*as;
    const bool one_letter = result.size() == 1 || (result.size() == 2 && static_cast<unsigned char>(result[0]) >= 0xC0);
    const std::string spelling = utf8(letter.code);
    if (one_letter && result == spelling) continue;
    from += spelling;
    if (one_letter) {
      to += result;
      continue;
    }
    if (std::ranges::find(longer, result, &std::pair<std::string, std::string_view>::second) == longer.end()) {
      longer.emplace_back(spelling, result);
    }
    to += std::ranges::find(longer, result, &std::pair<std::string, std::string_view>::second)->first;
  }
  std::string sql =
      concat("translate(lower(CAST(", operand, " AS text) COLLATE \"C\"), ", quoted(from), ", ", quoted(to), ')');
  for (const auto& [first, spelled] : longer)
    sql = concat("replace(", sql, ", ", quoted(first), ", ", quoted(spelled), ')');
  return sql;
}

SpanishSql sql_of(Engine engine) {
  if (engine == Engine::sqlite) {
    const std::string sorted = concat("{} COLLATE ", spanish_collation);
    return {concat(spanish_fold_function, "({})"), sorted, sorted, ""};
  }
  // A text of ASCII alone, as most are, needs only lower(): an index entry is then made without a translate() that
  // seeks each letter among all of the table's.
  const std::string spelled = postgresql_spelling("rtrim(CAST({} AS text), ' ')", &spanish::Letter::sorted_as);
  const std::string ascii = "octet_length(CAST({} AS text)) = char_length(CAST({} AS text))";
  return {postgresql_spelling("{}", &spanish::Letter::found_as),
          concat("(CASE WHEN ", ascii, " THEN lower(rtrim(CAST({} AS text), ' ') COLLATE \"C\") ELSE ", spelled,
                 " END) COLLATE \"C\""),
          concat('(', spelled, ") COLLATE \"C\""), "CAST({} AS text) COLLATE \"C\""};
}

}  // namespace

const SpanishSql& spanish_sql(Engine engine) {
  static const SpanishSql sqlite = sql_of(Engine::sqlite);
  static const SpanishSql postgresql = sql_of(Engine::postgresql);
  return engine == Engine::sqlite ? sqlite : postgresql;
}

}  // namespace quor
