// The PostgreSQL servers of tools/throwaway-server, each known by its folder.
#pragma once

#include <string>

namespace quor {

// The one that this run of the tests is to use; empty when it is to use SQLite.
std::string test_server();

std::string server_url(std::string_view server, std::string_view database);

// An empty database that lasts as long as this does.
class ServerDatabase {
 public:
  // `options` are those of CREATE DATABASE.
  explicit ServerDatabase(std::string_view options = {});
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;
  ~ServerDatabase();

  std::string url() const { return server_url(test_server(), name_); }

 private:
  std::string name_;
};

}  // namespace quor
