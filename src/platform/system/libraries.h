// The suite's libraries show one symbol, `quor_export(name)`, through which their procedures are found.
#pragma once

#include <string_view>

namespace quor {

namespace call_result {
inline constexpr int called = 0;
inline constexpr int not_a_library = -1;
inline constexpr int no_such_procedure = -2;
}  // namespace call_result

// Loads the library for as long as its procedure runs, which takes no parameters. Gives a call_result.
// Throws UntrustedFile for a library that another account could have put or changed, before any of it runs.
int call_by_name(std::string_view library, std::string_view procedure);

}  // namespace quor
