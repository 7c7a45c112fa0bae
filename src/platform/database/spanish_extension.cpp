// The collation SPANISH as a loadable SQLite extension, for other programs that write the module's database: the
// indexes of its lists are kept in that order, and a program without it is refused by SQLite itself.
#include <sqlite3ext.h>

#include "platform/database/spanish_order.h"

SQLITE_EXTENSION_INIT1

namespace {

int spanish_order(void* /*unused*/, int size, const void* text, int other_size, const void* other) {
  return quor::spanish::compare({static_cast<const char*>(text), static_cast<std::size_t>(size)},
                                {static_cast<const char*>(other), static_cast<std::size_t>(other_size)});
}

}  // namespace

// SQLite looks for this name, made from the file's, and then for the general one.
extern "C" int sqlite3_quorspanish_init(sqlite3* database, char** /*error*/, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  return sqlite3_create_collation_v2(database, "SPANISH", SQLITE_UTF8, nullptr, spanish_order, nullptr);
}

extern "C" int sqlite3_extension_init(sqlite3* database, char** error, const sqlite3_api_routines* api) {
  return sqlite3_quorspanish_init(database, error, api);
}
