// A statement that the database refuses ends in a stop box, which procedures word in several ways.
#pragma once

#include "platform/database/table.h"

namespace quor {

// "{error}", "{code}", "{driver}" and "{statement}" stand for the parts of the error.
struct SqlBox {
  std::string_view pattern = "{error} {driver}";
  bool copies_statement = false;  // to the clipboard
};

namespace sql_box {
inline constexpr SqlBox two_blanks{"{error}  {driver}"};
inline constexpr SqlBox error_code{"{code} {driver}"};
inline constexpr SqlBox error_and_code{"{error}  {code}"};
}  // namespace sql_box

// Returns when the user goes on. Never call it inside a transaction: let the error end that first.
void stop_at(const DatabaseError& error, const SqlBox& box = {});

// What `read` gives; or, after the stop box, nothing: an empty value of its type.
template <std::invocable Read>
std::invoke_result_t<Read> read_or_stop(const Read& read, const SqlBox& box = {}) {
  try {
    return read();
  } catch (const DatabaseError& error) {
    stop_at(error, box);
    return {};
  }
}

}  // namespace quor
