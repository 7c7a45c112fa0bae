#include "platform/database/sqlite_driver.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/database/spanish.h"
#include "platform/database/spanish_order.h"
#include "platform/database/sqlite_locks.h"
#include "platform/system/disk.h"
#include "platform/system/programs.h"
#include "platform/system/temporary_file.h"

namespace quor {
namespace {

constexpr int busy_timeout_ms = 5000;

// The bytes of the named locks lie far beyond those that SQLite locks, and beyond any file.
constexpr off_t first_lock_byte = off_t{1} << 40;

const Dialect sqlite_dialect{
    .text_type = "TEXT COLLATE NOCASE",
    .integer_type = "INTEGER",
    .real_type = "REAL",
    .begin = "BEGIN IMMEDIATE",
    .row_id = "rowid",
    .lock_rows = "",  // the transaction already holds the only write lock
    .list_tables = "SELECT name FROM sqlite_master WHERE type = 'table'",
    .list_indexes = "SELECT name FROM sqlite_master WHERE type = 'index'",
    .text_sort_key = spanish_sql(Engine::sqlite).primary,
    .text_sort_key_of_parameter = spanish_sql(Engine::sqlite).primary_once,
    .text_tie_key = spanish_sql(Engine::sqlite).exact,
    .text_fold = spanish_sql(Engine::sqlite).fold,
};

struct Release {
  void operator()(sqlite3* handle) const { sqlite3_close(handle); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Release>;

// CHR is how a server spells a character by its number; with it one statement serves both engines.
void chr(sqlite3_context* context, int /*count*/, sqlite3_value** arguments) {
  const auto unit = static_cast<char16_t>(sqlite3_value_int(*arguments));
  sqlite3_result_text16(context, &unit, sizeof unit, SQLITE_TRANSIENT);
}

// Lists and keys sort in Spanish order by it; the loadable extension gives other programs the same.
int spanish_order(void* /*unused*/, int size, const void* text, int other_size, const void* other) {
  return spanish::compare({static_cast<const char*>(text), static_cast<std::size_t>(size)},
                          {static_cast<const char*>(other), static_cast<std::size_t>(other_size)});
}

// A search folds both sides with it. No index uses it, so no other program needs it.
void spanish_fold(sqlite3_context* context, int /*count*/, sqlite3_value** arguments) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(*arguments));
  if (text == nullptr) return sqlite3_result_null(context);
  const std::string folded = spanish::folded(std::string_view(text, sqlite3_value_bytes(*arguments)));
  sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// LOWER for the letters of Latin-1 too, as the server's fold has it. No index uses it.
void lower_case(sqlite3_context* context, int /*count*/, sqlite3_value** arguments) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(*arguments));
  if (text == nullptr) return sqlite3_result_null(context);
  const std::string folded = lower(std::string_view(text, sqlite3_value_bytes(*arguments)));
  sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

int bind(sqlite3_stmt* statement, int number, const Value& value) {
  switch (value.type()) {
    case Value::Type::integer: return sqlite3_bind_int64(statement, number, value.integer());
    case Value::Type::real: return sqlite3_bind_double(statement, number, value.real());
    case Value::Type::text: break;
  }
  return sqlite3_bind_text(statement, number, value.held_text().c_str(), -1, SQLITE_STATIC);
}

Value cell(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    default: break;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? text : "";
}

// A full disk met on opening, while the log is made, is told by SQLite only as an I/O error.
bool is_disk_full(int system_error) {
  return system_error == ENOSPC || system_error == EDQUOT || system_error == EFBIG;
}

// SQLite keeps its logs beside the file, so the account must be able to write in the folder as much as in the file.
std::optional<std::string> unwritable(const std::string& file) {
  if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) {
    return "la cuenta no puede escribir en su archivo: dele permiso de escritura";
  }
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (!folder.empty() && ::access(folder.c_str(), W_OK) != 0) {
    return concat(
        "la cuenta no puede escribir en su carpeta ", folder,
        ", donde se guardan los archivos que la acompañan mientras se usa: dele permiso de escritura en ella");
  }
  return std::nullopt;
}

std::string read_only_reason(const std::string& file) { return unwritable(file).value_or("es de solo lectura"); }

// What a user can do something about is worded for him; the rest is a programmer's to read.
std::string reason(sqlite3* handle, const std::string& file) {
  const int code = sqlite3_extended_errcode(handle);
  if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) return std::string(told::duplicate);
  switch (sqlite3_errcode(handle)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return std::string(told::busy);
    case SQLITE_CANTOPEN:
      if (code == SQLITE_CANTOPEN_SYMLINK) return "su archivo es un enlace a otro";
      return unwritable(file).value_or("no se puede abrir ni crear su archivo");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "el archivo está dañado o no es una base de datos: restaure una copia de seguridad";
    case SQLITE_FULL: return std::string(told::disk_full);
    case SQLITE_READONLY: return read_only_reason(file);
    case SQLITE_IOERR:
      return std::string(is_disk_full(sqlite3_system_errno(handle)) ? told::disk_full : told::disk_failed);
    default: return sqlite3_errmsg(handle);
  }
}

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) : path_(path) {
    protect_sqlite_locks();
    sqlite3* handle = nullptr;
    const int status = sqlite3_open_v2(
        path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    handle_.reset(handle);
    if (status != SQLITE_OK) throw last_error({});
    if (sqlite3_db_readonly(handle, "main") == 1) {
      throw DatabaseError(DatabaseError::refused, read_only_reason(path_));
    }
    sqlite3_busy_timeout(handle, busy_timeout_ms);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_create_function(handle, "chr", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, chr, nullptr, nullptr);
    sqlite3_create_function(handle, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lower_case, nullptr,
                            nullptr);
    sqlite3_create_function(handle, spanish_fold_function.data(), 1,
                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, spanish_fold, nullptr,
                            nullptr);
    sqlite3_create_collation_v2(handle, spanish_collation.data(), SQLITE_UTF8, nullptr, spanish_order, nullptr);
    use_write_ahead_log();
    execute("PRAGMA cache_size = -16000", {});
    keep_from_writers();
  }

  Result execute(std::string_view text, const Values& parameters) override {
    if (undone_) return refuse_until_rollback(text);
    if (parameters.empty()) return execute(prepare(text).get(), text, parameters);
    auto known = prepared_.find(text);
    if (known == prepared_.end()) known = prepared_.emplace(text, prepare(text)).first;
    return execute(known->second.get(), text, parameters);
  }

  const Dialect& dialect() const override { return sqlite_dialect; }
  std::string user() const override { return account_name(); }

  // A byte of the database file, locked through a description of its own, which the system lets go with the process.
  bool try_lock(std::uint32_t key, Holding holding) override {
    if (lock_byte(key, holding == Holding::shared ? F_RDLCK : F_WRLCK)) return true;
    if (errno != EAGAIN && errno != EACCES) throw DatabaseError(DatabaseError::refused, std::strerror(errno));
    return false;
  }
  void unlock(std::uint32_t key, Holding /*holding*/) override {
    if (lock_file_) lock_byte(key, F_UNLCK);
  }
  bool held_elsewhere(std::uint32_t key) override {
    struct flock lock = byte_of(key, F_WRLCK);
    if (::fcntl(lock_file().number(), F_OFD_GETLK, &lock) != 0) {
      throw DatabaseError(DatabaseError::refused, std::strerror(errno));
    }
    return lock.l_type != F_UNLCK;
  }

 private:
  static struct flock byte_of(std::uint32_t key, short type) {
    return {.l_type = type, .l_whence = SEEK_SET, .l_start = first_lock_byte + key, .l_len = 1, .l_pid = 0};
  }
  const Descriptor& lock_file() {
    if (!lock_file_) lock_file_ = Descriptor(::open(sqlite3_db_filename(handle_.get(), "main"), O_RDWR | O_CLOEXEC));
    if (!lock_file_) throw DatabaseError(DatabaseError::refused, std::strerror(errno));
    return lock_file_;
  }
  bool lock_byte(std::uint32_t key, short type) {
    struct flock lock = byte_of(key, type);
    return ::fcntl(lock_file().number(), F_OFD_SETLK, &lock) == 0;
  }

  // Nothing replaces the file nor its logs, which are there once a read has begun.
  void keep_from_writers() {
    execute("SELECT COUNT(*) FROM sqlite_master", {});
    const std::string file = sqlite3_db_filename(handle_.get(), "main");
    for (const char* part : {"", "-wal", "-shm"}) keep_from_replacement(file + part);
  }

  // On a new file this takes the write lock, and for once SQLite itself doesn't wait for it.
  void use_write_ahead_log() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busy_timeout_ms);
    const char* const statement = "PRAGMA journal_mode = WAL";
    while (const int status = sqlite3_exec(handle_.get(), statement, nullptr, nullptr, nullptr)) {
      if (status != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) throw last_error(statement);
      sqlite3_sleep(5);
    }
  }

  Statement prepare(std::string_view text) {
    sqlite3_stmt* prepared = nullptr;
    const char* rest = nullptr;
    const int status = sqlite3_prepare_v2(handle_.get(), text.data(), static_cast<int>(text.size()), &prepared, &rest);
    Statement statement(prepared);
    if (status != SQLITE_OK) throw last_error(text);
    if (!statement ||
        text.find_first_not_of("; ", static_cast<std::size_t>(rest - text.data())) != std::string_view::npos) {
      throw DatabaseError(DatabaseError::refused, "se esperaba una sola sentencia", text);
    }
    return statement;
  }

  Result execute(sqlite3_stmt* statement, std::string_view text, const Values& parameters) {
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> reset_afterwards(statement, sqlite3_reset);
    for (int number = 0; const Value& parameter : parameters) {
      if (bind(statement, ++number, parameter) != SQLITE_OK) throw last_error(text);
    }

    const bool was_in_transaction = in_transaction();
    Result result;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
      Values& row = result.rows.emplace_back(sqlite3_column_count(statement));
      for (int column = 0; Value & value : row) value = cell(statement, column++);
    }
    if (status != SQLITE_DONE) {
      DatabaseError error = last_error(text);
      if (was_in_transaction && !in_transaction()) undone_ = error.driver_message();
      throw error;
    }

    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      result.names.emplace_back(sqlite3_column_name(statement, column));
    }
    if (sqlite3_stmt_readonly(statement) == 0) result.changed = sqlite3_changes64(handle_.get());
    return result;
  }

  bool in_transaction() const { return sqlite3_get_autocommit(handle_.get()) == 0; }

  // A full or failing disk undoes the whole transaction; what follows must not be stored on its own.
  Result refuse_until_rollback(std::string_view text) {
    if (text != "ROLLBACK") {
      throw DatabaseError(DatabaseError::refused, concat("la transacción fue deshecha: ", *undone_), text);
    }
    undone_.reset();
    return {};
  }

  DatabaseError last_error(std::string_view statement) const {
    const int code = sqlite3_extended_errcode(handle_.get());
    const bool duplicate = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    return {duplicate ? DatabaseError::duplicate_key : DatabaseError::refused, reason(handle_.get(), path_), statement};
  }

  std::string path_;
  std::unique_ptr<sqlite3, Release> handle_;
  std::map<std::string, Statement, std::less<>> prepared_;
  std::optional<std::string> undone_;  // why SQLite undid the open transaction
  Descriptor lock_file_{-1};
};

}  // namespace

std::unique_ptr<Connection> connect_sqlite(const std::string& path) { return std::make_unique<SqliteConnection>(path); }

}  // namespace quor
