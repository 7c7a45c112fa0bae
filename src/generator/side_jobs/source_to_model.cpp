/*
 * Rebuilds a model from a source's lines, purely in memory. The first two lines must be the MEMBER
 * line and the procedure heading; they are kept as comments above a section header made from the
 * name. The remaining lines are copied, except that the block between the two case markers shrinks
 * to one %CallModule% line.
 */
#include "generator/side_jobs/source_to_model.h"

#include <span>

#include "generator/model.h"
#include "platform/system/text.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::size_t name_width = 25;

std::string procedure_name(std::string_view heading) {
  const std::string text = upper(heading);
  // The search starts at the second character, as a name must stand before the keyword: "Abc
  // PROCEDURE(LONG)" gives "ABC".
  const auto keyword = text.find("PROCEDURE", 1);
  return keyword == npos ? "" : std::string(trim(left(std::string_view(text).substr(0, keyword), name_width)));
}

// The generator makes a comment of a function's return type.
std::string with_return_type(std::string line) {
  // Without "FUNCTION(" the search starts at npos and finds nothing, so the line stays as it is.
  // "F FUNCTION(LONG)!,STRING" becomes "F FUNCTION(LONG),STRING".
  const auto comment = line.find('!', upper(line).find("FUNCTION("));
  if (comment != npos) line.erase(comment, 1);
  return line;
}

}  // namespace

RebuiltModel model_of_source(const SourceLines& source) {
  if (source.size() < 2 || !contains_any_case(source[0], "MEMBER(")) return {};

  RebuiltModel model{.name = procedure_name(source[1])};
  const auto add = [&](std::string_view line) {
    model.lines.emplace_back(clip(left(line, line_width::generation_model)));
  };
  add('!' + source[0]);
  add('!' + source[1]);
  add(concat('*', model.name, " ************"));

  bool copying = true;  // not between the markers, where the calls of the modules are generated
  for (const std::string& line : std::span(source).subspan(2)) {
    if (contains_any_case(line, "%IniCaseModule%")) {
      add(line);
      add("              %CallModule%");
      copying = false;
    } else if (copying || contains_any_case(line, "!%FINCaSEModule%")) {
      // The end marker's own line is copied too, and copying goes on from there.
      add(with_return_type(line));
      copying = true;
    }
  }
  // Still false when an opening marker was never followed by its end marker.
  model.complete = copying;
  return model;
}

}  // namespace quor
