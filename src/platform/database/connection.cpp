#include "platform/database/connection.h"

namespace quor {
namespace {

const char* text_of(DatabaseError::Code code) {
  switch (code) {
    case DatabaseError::duplicate_key: return "Ya existe un registro con la misma llave";
    case DatabaseError::row_changed: return "Otro usuario cambió o borró el registro";
    case DatabaseError::refused: break;
  }
  return "Error de la base de datos:";  // the boxes add the driver's reason after a blank
}

}  // namespace

DatabaseError::DatabaseError(Code code, std::string driver_message, std::string_view statement)
    : std::runtime_error(text_of(code)),
      code_(code),
      driver_message_(std::move(driver_message)),
      statement_(statement) {}

Result Connection::run(std::string_view statement, const Values& parameters) { return execute(statement, parameters); }

std::string DatabaseError::sentence() const {
  if (code_ == refused && !driver_message_.empty()) return driver_message_;
  return driver_message_.empty() ? what() : concat(what(), ' ', driver_message_);
}

}  // namespace quor
