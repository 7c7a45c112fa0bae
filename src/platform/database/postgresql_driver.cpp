#include "platform/database/postgresql_driver.h"

#include <array>
#include <map>

#include "platform/database/postgresql_link.h"
#include "platform/database/spanish.h"

namespace quor {
namespace {

using Request = ServerLink::Request;

const Dialect postgresql_dialect{
    .text_type = "citext COLLATE \"C\"",
    .integer_type = "BIGINT",
    .real_type = "DOUBLE PRECISION",
    .begin = "BEGIN ISOLATION LEVEL READ COMMITTED",
    .row_id = "ctid",
    .lock_rows = " FOR UPDATE",
    .list_tables = "SELECT tablename FROM pg_tables WHERE schemaname = ANY (current_schemas(false))",
    .list_indexes = "SELECT indexname FROM pg_indexes WHERE schemaname = ANY (current_schemas(false))",
    .before_tables = "CREATE EXTENSION IF NOT EXISTS citext",
    .rowid_column = "rowid BIGINT GENERATED ALWAYS AS IDENTITY",
    .text_sort_key = spanish_sql(Engine::postgresql).primary,
    .text_sort_key_of_parameter = spanish_sql(Engine::postgresql).primary_once,
    .text_tie_key = spanish_sql(Engine::postgresql).exact,
    .text_fold = spanish_sql(Engine::postgresql).fold,
};

// The suite's transactions take turns, so what one has read still holds when it writes. Readers never wait.
// The number spells QUOR.
constexpr std::int32_t quor_key = 1364545362;

constexpr const char* wait_for_turn = "SELECT pg_advisory_xact_lock(1364545362)";

std::string_view shared_suffix(Connection::Holding holding) {
  return holding == Connection::Holding::shared ? "_shared" : "";
}

// "?" becomes $1, $2, … except inside quotes.
std::string with_numbered_parameters(std::string_view statement) {
  std::string text;
  char open_quote = 0;
  for (int number = 0; const char letter : statement) {
    if (letter == open_quote) {
      open_quote = 0;
    } else if (open_quote == 0 && (letter == '\'' || letter == '"')) {
      open_quote = letter;
    }
    text += letter == '?' && open_quote == 0 ? concat('$', ++number) : std::string(1, letter);
  }
  return text;
}

bool steers_transaction(std::string_view statement) {
  const std::string_view verb = statement.substr(0, statement.find(' '));
  return std::ranges::any_of(std::array{"COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"},
                             [verb](const char* word) { return same_name(verb, word); });
}

// A transaction waits for its turn as long as on SQLite.
ServerLink open_link(const std::string& url) {
  ServerLink link(url);
  link.exchange(
      {{{"SET standard_conforming_strings = on"}, {"SET extra_float_digits = 3"}, {"SET lock_timeout = '5s'"}}}, {});
  return link;
}

class PostgresqlConnection final : public Connection {
 public:
  explicit PostgresqlConnection(std::string url) : url_(std::move(url)), link_(open_link(url_)) {}

  Result execute(std::string_view statement, const Values& parameters) override {
    if (link_.lost() && !link_.in_transaction()) reopen();
    if (statement == dialect_.begin) return begin(statement);
    if (parameters.empty()) return submit({std::string(statement)}, statement);
    return submit({.kind = Request::run_prepared, .name = prepared(statement), .parameters = parameters}, statement);
  }

  const Dialect& dialect() const override { return dialect_; }
  std::string user() const override { return link_.role(); }

  // Beside the transactions' turn, in the space of two keys.
  bool try_lock(std::uint32_t key, Holding holding) override {
    return execute(concat("SELECT CAST(pg_try_advisory_lock", shared_suffix(holding), '(', quor_key, ", ",
                          static_cast<std::int32_t>(key), ") AS integer)"),
                   {})
               .rows.at(0)
               .at(0)
               .integer() == 1;
  }
  void unlock(std::uint32_t key, Holding holding) override {
    execute(concat("SELECT pg_advisory_unlock", shared_suffix(holding), '(', quor_key, ", ",
                   static_cast<std::int32_t>(key), ')'),
            {});
  }
  // Among the locks of this database, one of two keys shows them as its class and object, numbers with no sign.
  bool held_elsewhere(std::uint32_t key) override {
    return execute(concat("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND database = (SELECT oid FROM "
                          "pg_database WHERE datname = current_database()) AND objsubid = 2 AND granted AND pid <> "
                          "pg_backend_pid() AND CAST(classid AS bigint) = ",
                          quor_key, " AND CAST(objid AS bigint) = ", key),
                   {})
               .rows.at(0)
               .at(0)
               .integer() > 0;
  }

 private:
  void reopen() {
    link_ = open_link(url_);
    prepared_.clear();
  }

  Result begin(std::string_view statement) {
    try {
      return link_.exchange({{{std::string(statement)}, {wait_for_turn}}}, statement).front();
    } catch (const DatabaseError&) {
      if (!link_.lost()) submit({"ROLLBACK"}, statement);
      throw;
    }
  }

  const std::string& prepared(std::string_view statement) {
    if (const auto known = prepared_.find(statement); known != prepared_.end()) return known->second;
    const std::string name = concat('s', prepared_.size());
    submit({with_numbered_parameters(statement), Request::prepare, name}, statement);
    return prepared_.emplace(statement, name).first->second;
  }

  // A refusal would spoil the whole transaction, so a savepoint goes round the request, in the same trip.
  Result submit(const Request& request, std::string_view statement) {
    if (!link_.in_transaction() || steers_transaction(request.text)) {
      return std::move(link_.exchange({&request, 1}, statement).front());
    }
    try {
      return std::move(link_.exchange({{{"SAVEPOINT guard"}, request, {"RELEASE guard"}}}, statement)[1]);
    } catch (const DatabaseError&) {
      link_.exchange({{{"ROLLBACK TO guard"}, {"RELEASE guard"}}}, statement);
      throw;
    }
  }

  std::string url_;
  ServerLink link_;
  const Dialect& dialect_ = postgresql_dialect;
  std::map<std::string, std::string, std::less<>> prepared_;  // the server's name for each statement
};

}  // namespace

std::unique_ptr<Connection> connect_postgresql(const std::string& url) {
  return std::make_unique<PostgresqlConnection>(url);
}

}  // namespace quor
