// The suite's database. Each thread gets a connection of its own at its first statement.
#pragma once

#include <functional>

#include "platform/database/connection.h"

namespace quor {

using Connector = std::function<std::unique_ptr<Connection>()>;

// `url` is "postgresql://…", or a file's path with or without "sqlite:" before it.
Connector connector_for(std::string_view url);

// From now on every thread connects this way. An empty connector closes the database.
void use_database(Connector connector);

// The calling thread's connection. Throws DatabaseError when there can be none.
Connection& database();
void disconnect_thread();

Result run_sql(std::string_view statement, const Values& parameters = {});

// The long processes that other sessions are running, by the names that the user knows: a statement that waits in
// vain for its turn names them in its refusal. Set by whoever knows those processes; by default none is named.
using RunningElsewhere = std::function<std::vector<std::string>()>;
void name_what_keeps_the_database_busy(RunningElsewhere running_elsewhere);

// In tests: told of each transaction that deletes rows of a table and adds rows to it outside a Replacement, which
// would keep the deletions of a run that found nothing. Nothing is told when it is empty.
using ReplacementByHand = std::function<void(std::string_view table)>;
void tell_replacements_by_hand(ReplacementByHand tell);

// Undoes its statements unless it is committed. Transactions nest; only the outermost commit is final.
// On either engine one runs at a time, among all users: keep it short.
class Transaction {
 public:
  Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  void commit();

 private:
  bool outermost_;
  bool committed_ = false;
  std::size_t added_before_;  // rows, so that those undone are not counted
};

// A run that replaces rows: it deletes the earlier ones and adds those it made. Its deletions stand only with a row
// that it added, so that a run that finds nothing, or fails on every item, leaves every row as it was.
class Replacement {
 public:
  Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  // False, and nothing is changed, when the run added no row.
  [[nodiscard]] bool commit();

 private:
  Transaction transaction_;
  std::size_t added_before_;
};

}  // namespace quor
