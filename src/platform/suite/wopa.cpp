#include "platform/suite/wopa.h"

#include "platform/suite/tables/system.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;

// A quote opens a text only where a value can begin, so the apostrophe in a word like d'Or stays a letter.
bool opens_quoted_text(std::string_view text, std::size_t at) {
  if (text[at] != '\'') return false;
  const std::string_view before = clip(text.substr(0, at));
  return before.empty() || contains("(,&=<>'", before.substr(before.size() - 1));
}

// The position of the "," or ")" that ends the first item of `text`, or its size.
std::size_t end_of_item(std::string_view text) {
  int depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (opens_quoted_text(text, at)) {
      if (const auto closing = text.find('\'', at + 1); closing != npos) at = closing;
    } else if (text[at] == '(') {
      ++depth;
    } else if (depth == 0 && (text[at] == ',' || text[at] == ')')) {
      return at;
    } else if (text[at] == ')') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

Library wopa::library;

std::string leervsv(std::string_view name, std::string_view description, std::string_view type,
                    std::string_view fallback) {
  if (const auto variable = Vsv::table.find(Vsv::vsvllave, {name})) return variable->valor.str();
  try {
    Vsv::table.try_add({name, description, type, fallback});
  } catch (const DatabaseError& error) {
    // The variables that a window reads at once meet one cause, which is told at the first.
    if (TellingOnce::first_time(concat("No se pudo crear una variable|", error.driver_message()))) {
      wopa::library.report_once(concat("No se pudo crear la variable ", name, '|', error.driver_message()));
    }
  }
  return std::string(fallback);
}

std::string fnsqlfmt(std::string_view value) {
  return concat('\'', replace_all(clip(before_nul(value)), "'", "''"), '\'');
}

std::vector<std::string> o_buscagr(std::string_view text) {
  std::vector<std::string> items;
  for (std::size_t end = text.find('('); end != npos; end = text.substr(end).starts_with(',') ? end : npos) {
    text.remove_prefix(end + 1);
    end = end_of_item(text);
    items.emplace_back(trim(text.substr(0, end)));
  }
  if (items.size() == 1 && items.front().empty()) items.clear();
  return items;
}

}  // namespace quor
