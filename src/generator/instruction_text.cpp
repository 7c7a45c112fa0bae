/*
 * Splits instruction text into lines and recognises or rewrites single ones. The tests work on the
 * upper-case form of a scanned line and the results are cut from its original text at the same
 * positions, so both forms must have equal length.
 */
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

// Where " WORD" begins. Found by the word's letters, since a line holds many blanks.
std::size_t find_after_blank(std::string_view text, std::string_view word) {
  // The search starts at 1 so that a character before the word exists. The result is the blank's
  // position, not the word's.
  for (auto at = text.find(word, 1); at != npos; at = text.find(word, at + 1)) {
    if (text[at - 1] == ' ') return at - 1;
  }
  return npos;
}

}  // namespace

std::vector<std::string_view> instruction_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  text = clip(text);
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    lines.push_back(text.substr(start, at - start));
    // CR LF is one break: in "a\r\nb" the break at 1 skips the LF at 2, and the next line starts
    // at 3.
    if (text.substr(at).starts_with(crlf)) ++at;
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string with_direct_call(std::string_view line) {
  if (const auto start = line.find("Error#"); start != npos) {
    for (const auto& [call, routine] : direct_calls) {
      // The indentation before "Error#" is kept; whatever follows the call on the line is dropped.
      if (contains(line, call)) return concat(line.substr(0, start), routine);
    }
  }
  return std::string(clip(line));
}

bool starts_code(const ScannedLine& line) { return contains(line.upper, " CODE ") || line.upper.ends_with(" CODE"); }

std::optional<LocalProcedure> local_procedure(const ScannedLine& line) {
  const std::string_view text = line.upper;
  const auto procedure = find_after_blank(text, "PROCEDURE");
  const bool is_function = procedure == npos;
  const std::string_view keyword = is_function ? "FUNCTION" : "PROCEDURE";
  const auto start = is_function ? find_after_blank(text, keyword) : procedure;
  // A keyword behind a "!" is in a comment. Without a "!" find gives npos, which is never below
  // start.
  if (start == npos || text.find('!') < start) return std::nullopt;
  // In "Foo PROCEDURE(Long)" start is 3 and end is 13, the bracket. A longer word such as
  // PROCEDURES is refused.
  const std::size_t end = start + 1 + keyword.size();
  if (end < text.size() && text[end] != '(' && text[end] != ' ') return std::nullopt;  // or at the line's end

  LocalProcedure local{concat(line.text.substr(0, line.text.find(' ')), line.text.substr(end)), std::string(line.text)};
  // "Foo FUNCTION(Long),String" becomes "Foo FUNCTION(Long)!,String"; without a ")" the mark goes
  // at the line's end.
  if (is_function) local.heading.insert(std::min(line.text.find(')'), line.text.size() - 1) + 1, "!");
  return local;
}

}  // namespace quor
