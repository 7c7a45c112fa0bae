#pragma once

#include <stdexcept>

#include "frame/sql_errors.h"

namespace quor {

// The program at hand is given up, and its files stay as they were. what() tells why, in Spanish.
class NotGenerated : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// What `read` gives. Without those rows a source would look whole and not be, so the stop box gives the program up.
template <std::invocable Read>
std::invoke_result_t<Read> read_or_give_up(const Read& read, const SqlBox& box = {}) {
  try {
    return read();
  } catch (const DatabaseError& error) {
    stop_at(error, box);
    throw NotGenerated("No se pudo leer la base de datos");
  }
}

}  // namespace quor
