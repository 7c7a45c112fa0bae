#pragma once

#include "platform/database/connection.h"

namespace quor {

// Creates the file when it is missing. A damaged or read-only one throws DatabaseError and is left as it was.
std::unique_ptr<Connection> connect_sqlite(const std::string& path);

}  // namespace quor
