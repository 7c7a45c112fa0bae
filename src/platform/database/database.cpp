#include "platform/database/database.h"

#include <filesystem>
#include <set>

#include "platform/database/postgresql_driver.h"
#include "platform/database/sqlite_driver.h"
#include "platform/system/shared.h"

namespace quor {
namespace {

Shared<std::shared_ptr<Connector>> connector_in_use;
Shared<RunningElsewhere> running_elsewhere;
Shared<ReplacementByHand> replacement_by_hand;

struct ThreadState {
  std::shared_ptr<Connector> connector;  // the one that made the connection
  std::unique_ptr<Connection> connection;
  int open_transactions = 0;
  bool undo_failed = false;    // a nested transaction left statements behind that must not be committed
  std::size_t rows_added = 0;  // by INSERT statements that still stand
  int open_replacements = 0;
  std::set<std::string, std::less<>> deleted_from;  // tables, in the outermost transaction outside a Replacement
};
thread_local ThreadState this_thread;

// "dbname=x password=y", which a server's own tools take, is not meant for a file's name.
bool is_list_of_settings(std::string_view url) {
  const std::string_view keyword = trim(url.substr(0, url.find('=')));
  return contains(url, "=") && keyword.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string_view::npos;
}

bool adds_rows(std::string_view statement) { return same_name(left(trim(statement), 6), "INSERT"); }

// The table after the statement's opening words, upper-cased, or nothing when it doesn't open with them.
std::string table_after(std::string_view statement, std::string_view words) {
  statement = trim(statement);
  if (!same_name(left(statement, words.size()), words)) return {};
  const std::string_view rest = trim(statement.substr(words.size()));
  return upper(rest.substr(0, rest.find_first_of(" (\t\r\n")));
}

// As a form deletes the row that it read.
bool is_one_row(std::string_view deletion) {
  return deletion.ends_with(concat(" WHERE ", database().dialect().row_id, " = ?"));
}

// A run that replaces rows does so in a Replacement, so that one that finds nothing keeps what was there.
void check_replacement(std::string_view statement) {
  if (this_thread.open_transactions == 0 || this_thread.open_replacements > 0) return;
  const auto tell = replacement_by_hand.get();
  if (!tell) return;
  if (std::string table = table_after(statement, "DELETE FROM"); !table.empty()) {
    if (!is_one_row(statement)) this_thread.deleted_from.insert(std::move(table));
  } else if (const std::string added = table_after(statement, "INSERT INTO");
             this_thread.deleted_from.contains(added)) {
    tell(added);
  }
}

// The same refusal, with the processes that most likely keep the turn, if any is known to run.
DatabaseError naming_the_cause(const DatabaseError& busy) {
  std::vector<std::string> processes;
  try {
    if (const auto find = running_elsewhere.get()) processes = find();
  } catch (const DatabaseError&) {
    return busy;
  }
  if (processes.empty()) return busy;
  return {busy.code(),
          concat("«", join(processes, "», «"), processes.size() == 1 ? "» está" : "» están",
                 " en curso en otra sesión: espere a que termine y vuelva a intentarlo"),
          busy.statement()};
}

}  // namespace

Connector connector_for(std::string_view url) {
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
    return [server = std::string(url)] { return connect_postgresql(server); };
  }
  if (is_list_of_settings(url)) {
    throw DatabaseError(DatabaseError::refused, "un servidor se indica así: postgresql://usuario@servidor/base");
  }
  if (url.starts_with("sqlite:")) {
    url.remove_prefix(url.starts_with("sqlite://") ? 9 : 7);
  } else if (contains(url, "://")) {
    throw DatabaseError(DatabaseError::refused, concat("no hay controlador para ", url.substr(0, url.find("://"))));
  }
  return [path = std::filesystem::current_path() / url] { return connect_sqlite(path); };
}

void use_database(Connector connector) {
  connector_in_use = connector ? std::make_shared<Connector>(std::move(connector)) : nullptr;
  disconnect_thread();
}

Connection& database() {
  if (this_thread.open_transactions > 0) return *this_thread.connection;
  auto connector = connector_in_use.get();
  if (!connector) throw DatabaseError(DatabaseError::refused, "la base de datos no está abierta");
  if (connector != this_thread.connector) this_thread = {connector, (*connector)()};
  return *this_thread.connection;
}

Result run_sql(std::string_view statement, const Values& parameters) {
  check_replacement(statement);
  Result result;
  try {
    result = database().run(statement, parameters);
  } catch (const DatabaseError& error) {
    if (error.driver_message() != told::busy) throw;
    throw naming_the_cause(error);
  }
  if (adds_rows(statement)) this_thread.rows_added += result.changed;
  return result;
}

void disconnect_thread() {
  if (this_thread.open_transactions == 0) this_thread = {};
}

void name_what_keeps_the_database_busy(RunningElsewhere find) { running_elsewhere = std::move(find); }

void tell_replacements_by_hand(ReplacementByHand tell) { replacement_by_hand = std::move(tell); }

Transaction::Transaction() : outermost_(this_thread.open_transactions == 0), added_before_(this_thread.rows_added) {
  run_sql(outermost_ ? database().dialect().begin : "SAVEPOINT nested");
  ++this_thread.open_transactions;
}

void Transaction::commit() {
  if (this_thread.undo_failed) throw DatabaseError(DatabaseError::refused, "la transacción quedó incompleta");
  run_sql(outermost_ ? "COMMIT" : "RELEASE SAVEPOINT nested");
  committed_ = true;
  --this_thread.open_transactions;
  if (outermost_) this_thread.deleted_from.clear();
}

Transaction::~Transaction() {
  if (committed_) return;
  bool undone = true;
  try {
    run_sql(outermost_ ? "ROLLBACK" : "ROLLBACK TO SAVEPOINT nested");
    if (!outermost_) run_sql("RELEASE SAVEPOINT nested");
  } catch (const DatabaseError&) {
    undone = false;
  }
  --this_thread.open_transactions;
  if (outermost_) this_thread.deleted_from.clear();
  this_thread.rows_added = added_before_;
  this_thread.undo_failed = !outermost_ && (this_thread.undo_failed || !undone);
  if (!undone) disconnect_thread();  // whatever state it was in ends with it
}

Replacement::Replacement() : added_before_(this_thread.rows_added) { ++this_thread.open_replacements; }

Replacement::~Replacement() { --this_thread.open_replacements; }

bool Replacement::commit() {
  if (this_thread.rows_added == added_before_) return false;
  transaction_.commit();
  return true;
}

}  // namespace quor
