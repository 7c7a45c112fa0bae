// The wire to a PostgreSQL server; the only code that knows libpq.
#pragma once

#include <span>

#include "platform/database/connection.h"

struct pg_conn;

namespace quor {

class ServerLink {
 public:
  struct Request {
    enum Kind : std::uint8_t { run, prepare, run_prepared };

    std::string text;  // with $1, $2, … for its parameters
    Kind kind = run;
    std::string name;  // of the prepared statement
    std::span<const Value> parameters;
  };

  explicit ServerLink(const std::string& url);

  // Sends all the requests in one trip, and gives the result of each. The first that is refused stops the rest, and
  // is thrown as an error of `statement`.
  std::vector<Result> exchange(std::span<const Request> requests, std::string_view statement);

  bool lost() const { return !handle_; }
  // As the server last told it; so still true when the link was lost in the middle of one.
  bool in_transaction() const { return in_transaction_; }
  const std::string& role() const { return role_; }

 private:
  struct Close {
    void operator()(pg_conn* handle) const;
  };

  std::unique_ptr<pg_conn, Close> handle_;
  std::string role_;
  bool in_transaction_ = false;
};

}  // namespace quor
