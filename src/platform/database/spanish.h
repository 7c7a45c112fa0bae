// Spanish text as every locator, search and list compares it, on both engines alike, from one table of
// letters: folded for finding (letter case and accents; ñ stays a letter of its own), and in Spanish order for
// sorting (á with a, ñ after n). Only functions that every engine has spell it, so that other programs can still
// write the tables that are indexed by it.
#pragma once

#include <string>
#include <string_view>

namespace quor {

enum class Engine { sqlite, postgresql };

struct SpanishSql {
  std::string fold;     // the text "{}" as a search compares it
  std::string primary;  // as a list orders it; texts that differ only in case or accents come together
  std::string exact;    // what orders those among themselves, byte by byte
};

const SpanishSql& spanish_sql(Engine engine);

}  // namespace quor
