#include "dictionary/application_text.h"

namespace quor {
namespace {

// The line's first quoted text, in which a doubled quote is one.
std::string quoted_text(std::string_view line) {
  std::string text;
  for (auto at = std::min(line.find('\''), line.size()) + 1; at < line.size(); ++at) {
    if (line[at] == '\'' && line.substr(++at, 1) != "'") break;
    text += line[at];
  }
  return text;
}

// The export doubles an opening angle bracket.
std::string prototype_in(std::string_view line) {
  std::string text(clip(quoted_text(line)));
  const auto repeats = std::ranges::unique(text, [](char a, char b) { return a == '<' && b == '<'; });
  text.erase(repeats.begin(), repeats.end());
  return text;
}

void keep_first(std::optional<std::string>& slot, std::string_view text) {
  if (!slot) slot = text;
}

}  // namespace

void ApplicationText::take(std::string_view line) {
  line = trim(line);
  const std::string word = upper(line.substr(0, line.find(' ')));
  if (word.starts_with('[')) return take_marker(word);
  if (!procedure_) return;
  if (word == "NAME") keep_first(procedure_->name, trim(line.substr(word.size())));
  if (word == "PROTOTYPE") keep_first(procedure_->prototype, prototype_in(line));
  if (word == "DESCRIPTION") keep_first(procedure_->description, quoted_text(line));
  if (word == "%PARAMETERS") keep_first(procedure_->parameters, quoted_text(line));
}

void ApplicationText::take_marker(const std::string& marker) {
  if (marker == "[PROGRAM]") in_program_ = true;
  part_closed_ = marker == "[END]";
  // A procedure's own NAME comes before any other section. Without one it was an embedded call, and a NAME further
  // down is an addition's.
  const bool was_a_call = procedure_ && !procedure_->name;
  if (was_a_call || marker == "[PROCEDURE]" || marker == "[SOURCE]" || marker == "[MODULE]") end_procedure();
  if (marker == "[PROCEDURE]" && in_program_) procedure_.emplace();
}

void ApplicationText::end_procedure() {
  const auto ended = std::exchange(procedure_, std::nullopt);
  if (!ended || ended->name.value_or("").empty()) return;

  Frf function{.nombre_f = *ended->name, .descripcion = ended->description.value_or(""), .nombre_ext = *ended->name};
  const std::string prototype = ended->prototype.value_or("");
  if (length(prototype) > decltype(Frf::prototipo)::width) {
    function.explicacion = prototype;
  } else if (!prototype.empty()) {  // beside an empty prototype, an explanation would be taken for one
    function.prototipo = prototype;
    function.explicacion = ended->parameters.value_or("");
  }
  functions_.push_back(std::move(function));
}

std::vector<Frf> ApplicationText::finish() {
  if (inside_procedure()) procedure_.reset();
  end_procedure();
  return std::move(functions_);
}

}  // namespace quor
