/*
 * Searches a list from the row after the selected one and highlights the first match, whole or
 * partial as the check says. When none is left it offers to begin again from the top.
 */
#include "fields/list_search.h"

namespace quor {

Control ListSearch::find_entry(std::string prompt) {
  return entry(std::move(prompt), {"loc:find", find_}, "@s255")
      .status("Buscar")
      .tip("Buscar")
      .searching()
      .on_accept([this] { buscar_nodo(); });
}

Control ListSearch::exact_check() { return check("Exactamente", {"LOC:EXACT", exact_}).tip("Exactamente"); }

void ListSearch::buscar_nodo() {
  if (blank(find_) || goes_to_match_from(list_.selected() + 1)) return;
  // Each failed pass asks again, so the loop ends with a match or with an answer other than yes.
  while (starts_again()) {
    list_.select(0);
    if (goes_to_match_from(first_row_)) return;
  }
}

bool ListSearch::goes_to_match_from(int row) {
  for (; row < list_.size(); ++row) {
    if (exact_ ? same_name(text_of_(row), find_) : contains_any_case(text_of_(row), clip(find_))) {
      list_.highlight(row);
      return true;
    }
  }
  return false;
}

bool ListSearch::starts_again() const {
  return ask({.text = concat('\'', clip(find_), "' NO encontrado.", crlf, crlf, "Continua Buscando desde el Inicio ?"),
              .caption = "Buscando Resultado",
              .sign = Sign::question,
              .buttons = {Answer::yes, Answer::no}}) == Answer::yes;
}

}  // namespace quor
