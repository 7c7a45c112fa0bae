#include "generator/instruction_text.h"

#include "platform/system/text.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;

constexpr std::pair<std::string_view, std::string_view> direct_calls[] = {
    {"Error# = o_ErrDLL(Clip(Glo:PthSrcGen) & Clip(GLO:TBC:Pol_Restric)", "RCall"},
    {"Error# = o_ErrDLL(Clip(Glo:PthSrcGen) & 'JYXAso.DLL')", "JYXAso"},
    {"Error# = o_ErrDLL(Clip(Glo:PathDLL) & 'JYX002.DLL')", "JYX002"},
};

// So that a keyword at the line's end has a blank after it too.
std::string keyword_text(std::string_view line) { return upper(line) + ' '; }

}  // namespace

SourceLines instruction_lines(std::string_view text) {
  std::string plain = replace_all(clip(text), crlf, "\n");
  std::ranges::replace(plain, '\r', '\n');
  return split(plain, "\n");
}

std::string with_direct_call(std::string_view line) {
  if (const auto start = line.find("Error#"); start != npos) {
    for (const auto& [call, routine] : direct_calls) {
      if (contains(line, call)) return concat(line.substr(0, start), routine);
    }
  }
  return std::string(clip(line));
}

bool starts_code(std::string_view line) { return contains(keyword_text(line), " CODE "); }

std::optional<LocalProcedure> local_procedure(std::string_view line) {
  const std::string text = keyword_text(line);
  const bool is_function = !contains(text, " PROCEDURE");
  const std::string_view keyword = is_function ? " FUNCTION" : " PROCEDURE";
  const auto start = text.find(keyword);
  if (start == npos || text.find('!') < start) return std::nullopt;
  const std::size_t end = start + keyword.size();
  if (text[end] != '(' && text[end] != ' ') return std::nullopt;

  LocalProcedure local{concat(line.substr(0, line.find(' ')), line.substr(end)), std::string(line)};
  if (is_function) local.heading.insert(std::min(line.find(')'), line.size() - 1) + 1, "!");
  return local;
}

}  // namespace quor
