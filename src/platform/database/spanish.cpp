#include "platform/database/spanish.h"

#include <vector>

#include "platform/system/text.h"

namespace quor {
namespace {

struct Letters {
  std::string_view from;  // each of them
  std::string_view to;    // becomes this one
};

// Those that a list sorts and a search finds with the bare letter; the others of Latin-1 fold only their case.
// SQLite can't nest many more replace() calls in one expression.
constexpr Letters accented[] = {
    {"ÁáÀà", "a"}, {"ÉéÈè", "e"}, {"ÍíÌì", "i"}, {"ÓóÒò", "o"}, {"ÚúÙùÜü", "u"},
};
constexpr std::string_view latin_capitals = "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ";
constexpr std::string_view latin_small = "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ";

// After n and every word that begins with it, since "~" sorts after z.
constexpr std::string_view ene = "ñ";
constexpr std::string_view ene_capital = "Ñ";
constexpr std::string_view ene_in_order = "n~";

std::string_view take_letter(std::string_view& text) {
  std::size_t size = 1;
  while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) ++size;
  const std::string_view letter = text.substr(0, size);
  text.remove_prefix(size);
  return letter;
}

std::vector<std::string_view> letters_of(std::string_view text) {
  std::vector<std::string_view> letters;
  while (!text.empty()) letters.push_back(take_letter(text));
  return letters;
}

std::string_view without_accent(std::string_view letter) {
  const auto group = std::ranges::find_if(accented, [&](const Letters& each) { return contains(each.from, letter); });
  return group == std::end(accented) ? letter : group->to;
}

std::string quoted(std::string_view text) { return concat('\'', text, '\''); }

// The module's lower() folds Latin-1 too; the replacements take both cases, for the rows that other programs index.
std::string sqlite_fold(std::string_view operand) {
  std::string sql = concat("lower(", operand, ')');
  for (const auto& [from, to] : accented) {
    for (const std::string_view letter : letters_of(from))
      sql = concat("replace(", sql, ", '", letter, "', '", to, "')");
  }
  return sql;
}

// Under "C" the server's lower() folds only A-Z.
std::string postgresql_fold(std::string_view operand) {
  std::string from(latin_capitals);
  std::string to;
  const std::vector<std::string_view> small = letters_of(latin_small);
  for (const std::string_view letter : small) append(to, without_accent(letter));
  for (const std::string_view letter : small) {
    if (without_accent(letter) == letter) continue;
    from += letter;
    to += without_accent(letter);
  }
  return concat("translate(lower(CAST(", operand, " AS text) COLLATE \"C\"), ", quoted(from), ", ", quoted(to), ')');
}

SpanishSql sql_of(Engine engine) {
  const bool sqlite = engine == Engine::sqlite;
  const std::string fold = sqlite ? sqlite_fold("{}") : postgresql_fold("{}");
  const std::string trimmed = sqlite ? sqlite_fold("rtrim({})") : postgresql_fold("rtrim(CAST({} AS text))");
  std::string primary = trimmed;
  for (const std::string_view letter : {ene, ene_capital}) {
    primary = concat("replace(", primary, ", ", quoted(letter), ", ", quoted(ene_in_order), ')');
  }
  if (!sqlite) primary = concat('(', primary, ") COLLATE \"C\"");
  return {fold, primary, sqlite ? "{} COLLATE BINARY" : "CAST({} AS text) COLLATE \"C\""};
}

}  // namespace

const SpanishSql& spanish_sql(Engine engine) {
  static const SpanishSql sqlite = sql_of(Engine::sqlite);
  static const SpanishSql postgresql = sql_of(Engine::postgresql);
  return engine == Engine::sqlite ? sqlite : postgresql;
}

}  // namespace quor
