// The query text of a policy's filter or of a list column's rule: terms between "#", each made of KEY(value)
// arguments. The suite's run-time programs read it, so every blank and every unclosed "(" is part of its shape.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frame/globals.h"

namespace quor {

inline constexpr std::size_t longest_query = 254;

// What the text is for. A rule belongs to a column, whose relation kind decides what is written.
struct QueryTarget {
  bool is_for(std::string_view kind) const { return is_rule && same_name(relation, kind); }

  bool is_rule = false;
  std::string relation;
  std::string column;
};

struct ComposedQuery {
  std::string text;
  std::string refusal;  // for the user; when it isn't empty the text must not be stored
};

// The rows that have a priority, the smallest first.
ComposedQuery armar_query(std::vector<Qquery> rows, const QueryTarget& target);

// Why a value can't stand in a term. Empty when it can.
std::string refusal_of_value(std::string_view value);

// Gives the row, still without a term, of a field that the dictionary holds.
using FieldFinder = std::function<std::optional<Qquery>(std::string_view file, std::string_view field)>;

// One row for each known field that has a term, with priorities in text order. Whatever is malformed is skipped.
std::vector<Qquery> leer_query(std::string_view text, const FieldFinder& find_field);

// Whether composing what is read of the text gives the text again, blanks around it aside.
bool reads_back_whole(std::string_view text, const QueryTarget& target, const FieldFinder& find_field);

inline bool same_field(const Qquery& a, const Qquery& b) {
  return same_name(a.archivo, b.archivo) && same_name(a.campo, b.campo);
}

}  // namespace quor
