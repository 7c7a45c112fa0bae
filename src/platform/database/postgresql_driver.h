#pragma once

#include "platform/database/connection.h"

namespace quor {

// `url` is as libpq takes it. What is thrown tells the reason on one line, and never the password.
// A connection that is lost refuses what remains of its transaction, and opens again for the statement after that.
std::unique_ptr<Connection> connect_postgresql(const std::string& url);

// True when the URL carries a password, however it is spelled.
bool names_password(const std::string& url);

}  // namespace quor
