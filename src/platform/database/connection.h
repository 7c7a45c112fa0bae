// What a database driver provides. Statements are the same on every engine, with "?" for each parameter.
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/system/value.h"

namespace quor {

class DatabaseError : public std::runtime_error {
 public:
  // The suite's error numbers.
  enum Code : std::uint8_t { duplicate_key = 40, row_changed = 89, refused = 90 };

  DatabaseError(Code code, std::string driver_message, std::string_view statement = {});

  // what() is the error's own text, in Spanish.
  Code code() const { return code_; }
  const std::string& driver_message() const { return driver_message_; }
  const std::string& statement() const { return statement_; }
  // Where nothing is said before it: the driver's reason, after the error's own text where that begins it.
  std::string sentence() const;

 private:
  Code code_;
  std::string driver_message_;
  std::string statement_;
};

// How the drivers word, for the user, the failures that he can do something about.
namespace told {
inline constexpr std::string_view busy =
    "otro usuario o un proceso de otra sesión tiene ocupada la base de datos: espere a que termine y vuelva a "
    "intentarlo";
inline constexpr std::string_view lost =
    "se perdió la conexión con el servidor: vuelva a intentarlo cuando el servidor esté en marcha";
inline constexpr std::string_view unreachable = "no se pudo conectar con el servidor de la base de datos";
inline constexpr std::string_view try_when_up = ": vuelva a intentarlo cuando esté en marcha";
inline constexpr std::string_view not_admitted = "el servidor no aceptó el usuario o la clave que se le dieron";
inline constexpr std::string_view no_such_database = "el servidor no tiene la base de datos que se le pidió";
inline constexpr std::string_view duplicate = "(puede que otro usuario la acabe de grabar): elija otra";
inline constexpr std::string_view disk_full = "no hay espacio en el disco";
inline constexpr std::string_view out_of_memory =
    "el servidor de la base de datos no tiene memoria para más: espere a que terminen otros procesos y vuelva a "
    "intentarlo";
inline constexpr std::string_view disk_failed = "no se pudo leer o escribir el archivo de la base de datos";
}  // namespace told

// Read whole, so the same table can be written while it is gone through. A NULL reads as an empty text.
struct Result {
  std::vector<std::string> names;
  std::vector<Values> rows;
  std::size_t changed = 0;  // rows written by an INSERT, UPDATE or DELETE
};

// The few words in which engines differ.
struct Dialect {
  std::string_view text_type;
  std::string_view integer_type;
  std::string_view real_type;
  std::string_view begin;          // starts a transaction, once no other is open
  std::string_view row_id;         // tells equal rows apart
  std::string_view lock_rows;      // ends a SELECT whose rows nobody else may change until the commit
  std::string_view list_tables;    // selects the names of the tables that exist
  std::string_view list_indexes;   // and of their indexes
  std::string_view before_tables;  // a statement, if any, that readies the database for its first table
  std::string_view rowid_column;   // declares `rowid`, the order of arrival, where tables lack one of their own
  // The comparison of Spanish text (spanish.h), whatever the locale: lists order by the first and then the second,
  // and a search folds both sides with the third.
  std::string_view text_sort_key;
  std::string_view text_sort_key_of_parameter;  // the same, where "{}" may be named only once
  std::string_view text_tie_key;
  std::string_view text_fold;
};

// Used by one thread only.
class Connection {
 public:
  virtual ~Connection() = default;

  // Runs one statement. One that has parameters is prepared only once.
  // Throws DatabaseError; an open transaction stays usable.
  // Out of line, so that the objects that call it name it: only run_sql may.
  Result run(std::string_view statement, const Values& parameters);

  virtual const Dialect& dialect() const = 0;
  virtual std::string user() const = 0;

  // A lock among all the database's users, which this connection holds until it lets it go or ends, whatever its
  // transactions do. False while another connection holds it alone, or at all when this one would hold it alone. Take
  // each key once at most, and let it go as it was taken.
  enum class Holding : std::uint8_t { alone, shared };
  virtual bool try_lock(std::uint32_t key, Holding holding) = 0;
  virtual void unlock(std::uint32_t key, Holding holding) = 0;
  // Whether another connection holds it, in either way. Takes nothing.
  virtual bool held_elsewhere(std::uint32_t key) = 0;

 protected:
  virtual Result execute(std::string_view statement, const Values& parameters) = 0;
};

}  // namespace quor
