/*
 * Makes a PostgreSQL database for the lifetime of one object. It works through the server's
 * postgres database, because a database can't be dropped over a connection to itself.
 */
#include "support/server.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform/database/database.h"

namespace quor {
namespace {

// Together with the process id it keeps names apart: process 70 makes test_70_1, then test_70_2.
int databases_made = 0;

void administer(std::string_view statement) {
  connector_for(server_url(test_server(), "postgres"))()->run(statement, {});
}

}  // namespace

std::string test_server() {
  const char* const folder = std::getenv("QUOR_TEST_SERVER");
  return folder != nullptr ? folder : "";
}

std::string server_url(std::string_view server, std::string_view database) {
  return concat("postgresql:///", database, "?host=", server);
}

ServerDatabase::ServerDatabase(std::string_view options) : name_(concat("test_", ::getpid(), '_', ++databases_made)) {
  administer(concat("CREATE DATABASE ", name_, " TEMPLATE template0 ", options));
}

ServerDatabase::~ServerDatabase() {
  try {
    // FORCE ends sessions that are still open, which would otherwise make the drop fail.
    administer(concat("DROP DATABASE ", name_, " WITH (FORCE)"));
  } catch (const DatabaseError& error) {
    std::cerr << name_ << " was left behind: " << error.driver_message() << '\n';
  }
}

}  // namespace quor
