#pragma once

namespace quor {

// SQLite takes POSIX locks, and a process loses those as soon as it closes any descriptor of the file: a file dialog
// that peeks into the database is enough. Another process then believes it is alone, and deletes the write-ahead log.
// From this call on SQLite takes open-file-description locks instead, which other processes see just the same, and
// which only SQLite can release. Call it before opening a connection.
void protect_sqlite_locks();

}  // namespace quor
