// Spanish text as every locator, search and list compares it, on both engines alike, from one table of letters
// (spanish_order.h): folded for finding (letter case and accents; ñ stays a letter of its own), and in Spanish order
// for sorting (á with a, ñ after n), then byte by byte. SQLite sorts by a collation of the module's, which its
// loadable extension gives other programs; PostgreSQL by functions that every server has.
#pragma once

#include <string>
#include <string_view>

namespace quor {

enum class Engine { sqlite, postgresql };

struct SpanishSql {
  std::string fold;          // the text "{}" as a search compares it
  std::string primary;       // as a list orders it
  std::string primary_once;  // the same, naming "{}" only once, for a parameter
  std::string exact;         // what orders those of equal `primary` among themselves, if the engine needs it
};

const SpanishSql& spanish_sql(Engine engine);

// The name of the collation on SQLite, and of the function that folds as a search does.
inline constexpr std::string_view spanish_collation = "SPANISH";
inline constexpr std::string_view spanish_fold_function = "spanish_fold";

}  // namespace quor
