/*
 * Words a refused statement by the box's pattern and shows it in a stop box.
 */
#include "frame/sql_errors.h"

#include "platform/ui/dialogs.h"

namespace quor {

void stop_at(const DatabaseError& error, const SqlBox& box) {
  if (box.copies_statement) set_clipboard(error.statement());
  std::string text = replace_all(box.pattern, "{error}", error.what());
  text = replace_all(text, "{code}", concat(int{error.code()}));
  text = replace_all(text, "{driver}", error.driver_message());
  // The statement goes in last, so that braces within it stay as they are.
  stop(replace_all(text, "{statement}", error.statement()));
}

}  // namespace quor
