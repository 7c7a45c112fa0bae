// WOPA, the sibling library: system variables, SQL literals and argument lists.
#pragma once

#include "platform/suite/library.h"

namespace quor {

namespace wopa {
extern Library library;
}

// The value of a system variable. A missing one is created with `fallback`, which is then the value. A variable that
// can't be created is told once between the library's INIT and its KILL.
std::string leervsv(std::string_view name, std::string_view description, std::string_view type,
                    std::string_view fallback);

// A complete string literal, for SQL and for generated code, without the value's trailing blanks.
std::string fnsqlfmt(std::string_view value);

// The comma-separated items between the first "(" and the ")" that closes it, or the end of the text.
// Items lose the blanks around them and may be empty. Commas inside quotes or inner parentheses don't separate.
std::vector<std::string> o_buscagr(std::string_view text);

}  // namespace quor
