#include "generator/scans.h"

#include <array>
#include <bit>
#include <cstdint>

#include "platform/system/text.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view relation_call = "DO RELACION";

struct Verb {
  std::string_view exact;
  std::string in_upper_case = upper(exact);

  std::string_view spelled(ScanRules rules) const { return rules.managers ? exact : in_upper_case; }
};

const Verb verbs[] = {{"Access:"},  {"Relate:"}, {"CheckOpen"}, {"FileRel"}, {"Get("},   {"Next("},    {"Set("},
                      {"Previous"}, {"Open("},   {"Create("},   {"Remove("}, {"Build("}, {"EndFile("}, {"PROP:SQL"}};

// The verbs that have each byte first, and those that have it second, one bit for each: in their exact case and in
// upper case. Most letters of a line start some verb; few pairs do.
struct VerbBytes {
  std::array<std::uint16_t, 256> first{};
  std::array<std::uint16_t, 256> second{};
};
const std::array<VerbBytes, 2> verb_bytes = [] {
  std::array<VerbBytes, 2> bytes{};
  for (std::size_t verb = 0; verb < std::size(verbs); ++verb) {
    for (const auto& [tables, spelled] :
         {std::pair{&bytes[0], verbs[verb].exact}, std::pair{&bytes[1], std::string_view(verbs[verb].in_upper_case)}}) {
      tables->first[static_cast<unsigned char>(spelled[0])] |= 1U << verb;
      tables->second[static_cast<unsigned char>(spelled[1])] |= 1U << verb;
    }
  }
  return bytes;
}();

// The bytes that the scan looks at: most of a line is passed over.
constexpr auto may_start_reference = [] {
  std::array<bool, 256> table{};
  for (const char byte : std::string_view(":({Dd")) table[static_cast<unsigned char>(byte)] = true;
  return table;
}();

// The first such byte from `at` on, or the end. A loop of its own, that keeps little but the byte in hand.
std::size_t next_reference_byte(std::string_view text, std::size_t at) {
  while (at < text.size() && !may_start_reference[static_cast<unsigned char>(text[at])]) ++at;
  return at;
}

// The verbs that may begin at `at`, by its byte and the next.
unsigned verbs_starting(const VerbBytes& bytes, std::string_view line, std::size_t at) {
  return bytes.first[static_cast<unsigned char>(line[at])] & bytes.second[static_cast<unsigned char>(line[at + 1])];
}

bool is_letter(char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// A table, as the words of every line are walked byte by byte.
constexpr auto word_ends = [] {
  std::array<bool, 256> table{};
  for (const char byte : std::string_view(" .(),=")) table[static_cast<unsigned char>(byte)] = true;
  return table;
}();
bool ends_word(char byte) { return word_ends[static_cast<unsigned char>(byte)]; }

// The names that stand around a line's punctuation.
class LineScan {
 public:
  LineScan(const ScannedLine& line, ScanRules rules) : text_(line.text), upper_(line.upper), rules_(rules) {}

  // One pass over the line, that tries at each byte only the verbs that begin with it and the next.
  bool has_verb_from(std::size_t at) const {
    const std::string_view line = rules_.managers ? text_ : upper_;
    const VerbBytes& bytes = verb_bytes[rules_.managers ? 0 : 1];
    for (; at + 1 < line.size(); ++at) {
      unsigned those = 0;
      while (at + 1 < line.size() && (those = verbs_starting(bytes, line, at)) == 0) ++at;
      for (; those != 0; those &= those - 1) {
        if (line.substr(at).starts_with(verbs[std::countr_zero(those)].spelled(rules_))) return true;
      }
    }
    return false;
  }

  bool calls_relation_at(std::size_t at) const {
    return rules_.relations && upper_[at] == 'D' && upper_.substr(at).starts_with(relation_call);
  }

  std::string_view word_before(std::size_t end) const {
    std::size_t start = end;
    while (start > 0 && (is_letter(text_[start - 1]) || (rules_.managers && text_[start - 1] == '_'))) --start;
    return text_.substr(start, end - start);
  }

  std::string_view name_at_colon(std::size_t colon) const {
    const std::string_view before = upper_.substr(0, colon);
    const bool is_manager = rules_.managers && (before.ends_with("ACCESS") || before.ends_with("RELATE"));
    const auto point = is_manager ? text_.find('.', colon) : npos;
    return word_before(point == npos ? colon : point);
  }

  // Empty when the argument is more than a name.
  std::string_view first_argument(std::size_t parenthesis) const {
    const std::string_view rest = text_.substr(parenthesis + 1);
    const auto end = rest.find_first_of(",):(");
    return end != npos && (rest[end] == ':' || rest[end] == '(') ? "" : trim(rest.substr(0, end));
  }

 private:
  std::string_view text_;
  std::string_view upper_;
  ScanRules rules_;
};

}  // namespace

const std::vector<FileReference>& FileScanner::scan(const ScannedLine& line) {
  const std::string_view text = line.text;
  const LineScan scanned(line, rules_);
  found_.clear();
  std::size_t unread = 0;
  const auto take = [&](std::size_t at, FileReference file) {
    if (!file.name.empty()) found_.push_back(file);
    unread = at + 1;
  };

  for (std::size_t at = next_reference_byte(text, 0); at < text.size(); at = next_reference_byte(text, at + 1)) {
    if (text[at] == ':') {
      take(at, {scanned.name_at_colon(at), after_relation_});
    } else if (text[at] == '(' && scanned.has_verb_from(unread)) {
      if (text.find(':', at) == npos) after_relation_ = false;
      take(at, {scanned.first_argument(at)});
    } else if (text[at] == '{' && rules_.managers && contains(text.substr(at), "PROP:SQL")) {
      take(at, {scanned.word_before(at)});
    } else if (scanned.calls_relation_at(at)) {
      const std::string_view rest = text.substr(at + relation_call.size());
      after_relation_ = true;
      take(at, {.name = rest.substr(0, rest.find(' ')), .related = true, .by_routine = true});
    }
  }
  return found_;
}

std::vector<std::string_view> function_words(std::string_view line) {
  std::vector<std::string_view> words;
  function_words(line, words);
  return words;
}

void function_words(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '\'') {
      at = std::min(line.find('\'', at + 1), line.size());
    } else if (is_letter(line[at])) {
      const std::size_t start = at;
      while (at < line.size() && !ends_word(line[at])) ++at;
      const std::string_view word = line.substr(start, at - start);
      if (!contains(word, "::") || !contains_any_case(word, "::used")) words.push_back(word);
    }
  }
}

}  // namespace quor
