#pragma once

#include "platform/ui/list.h"

namespace quor {

// The entry and the check in which the user asks for a row of a list.
class ListSearch {
 public:
  // `text_of` gives a row's searched text. A search begun again from the top starts at `first_row`.
  ListSearch(List& list, std::function<std::string_view(int row)> text_of, int first_row = 0)
      : list_(list), text_of_(std::move(text_of)), first_row_(first_row) {}

  Control find_entry(std::string prompt = "Buscar :");
  Control exact_check();
  void propose(std::string_view text) { find_ = clip(text); }

 private:
  void buscar_nodo();
  bool goes_to_match_from(int row);
  bool starts_again() const;

  List& list_;
  std::function<std::string_view(int row)> text_of_;
  int first_row_;
  Text<255> find_;
  bool exact_ = false;
};

}  // namespace quor
