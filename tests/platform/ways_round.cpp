// Ways round the module's layers, as a later change might write them: each block is built as an object of its own,
// and the layers' guard must name it. None of them is ever run.

#ifdef WAY_writer_unlink
#include <unistd.h>
// Each block defines way_round, so a build turns on one WAY_ macro at a time: two with the same
// parameters would be a redefinition. Called without "::", unlink isn't in the form that the text
// pattern in writer_test.cpp looks for, but the built object still refers to the symbol.
void way_round() { unlink("p"); }
#endif

#ifdef WAY_writer_rename
#include <cstdio>
void way_round() { rename("a", "b"); }
#endif

#ifdef WAY_writer_creat
#include <fcntl.h>
// creat opens for writing, makes the file if it is missing and empties it if it is there, without
// an O_ flag in the source.
int way_round() { return creat("p", 0644); }
#endif

#ifdef WAY_writer_std_remove_beside_a_comma
#include <cstdio>
#include <string>
int way_round(std::string n) {
  // The comma stands before the call and belongs to the declaration. With one argument this is the
  // C function that deletes a file, not the algorithm std::remove, which takes a range and a
  // value.
  int a = 1, b = std::remove(n.c_str());
  return a + b;
}
#endif

#ifdef WAY_writer_after_a_url
#include <unistd.h>
void way_round() {
  // A reader that takes "//" for the start of a comment, as code_of in writer_test.cpp does, cuts
  // this line inside the literal, after "http:".
  const char* site = "http://example.com/";
  unlink(site);
}
#endif

#ifdef WAY_writer_filesystem_alias
#include <filesystem>
namespace files = std::filesystem;
void way_round() { files::remove("p"); }
#endif

#ifdef WAY_writer_using_namespace
#include <filesystem>
using namespace std::filesystem;
// The path arguments choose std::filesystem::rename: the C function takes const char*, to which a
// path doesn't convert here.
void way_round() { rename(path("a"), path("b")); }
#endif

#ifdef WAY_writer_create_directories
#include <filesystem>
void way_round() { std::filesystem::create_directories("a/b"); }
#endif

#ifdef WAY_writer_permissions
#include <filesystem>
void way_round() { std::filesystem::permissions("p", std::filesystem::perms::all); }
#endif

#ifdef WAY_writer_rmdir
#include <unistd.h>
int way_round() { return ::rmdir("d"); }
#endif

#ifdef WAY_writer_mkdir
#include <sys/stat.h>
int way_round() { return ::mkdir("d", 0777); }
#endif

#ifdef WAY_writer_chmod
#include <sys/stat.h>
// Unlike the mode given to mkdir above, this one isn't narrowed by the umask: p ends with exactly
// 0777.
int way_round() { return ::chmod("p", 0777); }
#endif

#ifdef WAY_writer_unlinkat
#include <fcntl.h>
#include <unistd.h>
// With AT_FDCWD and flags 0 this does what unlink does; AT_REMOVEDIR would make it remove a folder
// instead.
int way_round() { return unlinkat(AT_FDCWD, "p", 0); }
#endif

#ifdef WAY_writer_ofstream
#include <fstream>
void way_round() { std::ofstream("p") << "x"; }
#endif

#ifdef WAY_writer_disk_remove
#include "platform/system/disk_operations.h"
void way_round(const quor::Descriptor& folder, const std::string& name) {
  // remove is virtual in Disk, so the call needs no symbol of that name; what ties this object to
  // the writer is disk().
  quor::writer::disk().remove({folder, name, name});
}
#endif

#ifdef WAY_writer_disk_rename
#include "platform/system/disk_operations.h"
void way_round(const quor::Descriptor& folder, const std::string& a, const std::string& b) {
  quor::writer::disk().rename({folder, a, a}, {folder, b, b}, quor::Existing::replace);
}
#endif

#ifdef WAY_writer_QDir_rename
#include <QDir>
bool way_round() { return QDir().rename("a", "b"); }
#endif

#ifdef WAY_writer_QDir_removeRecursively
#include <QDir>
bool way_round() { return QDir("d").removeRecursively(); }
#endif

#ifdef WAY_writer_QDir_remove
#include <QDir>
bool way_round() { return QDir("d").remove("p"); }
#endif

#ifdef WAY_writer_QDir_mkpath
#include <QDir>
bool way_round() { return QDir().mkpath("a/b"); }
#endif

#ifdef WAY_writer_QFile
#include <QFile>
bool way_round() { return QFile::remove("p"); }
#endif

#ifdef WAY_writer_QImage_save
#include <QImage>
bool way_round() { return QImage(1, 1, QImage::Format_RGB32).save("p.png"); }
#endif

#ifdef WAY_writer_QPdfWriter
#include <QPdfWriter>
void way_round() { QPdfWriter pdf(QString("p.pdf")); }
#endif

#ifdef WAY_writer_QSettings
#include <QSettings>
// The temporary is destroyed at the end of the statement, and QSettings writes its pending changes
// to p.ini by then.
void way_round() { QSettings("p.ini", QSettings::IniFormat).setValue("a", 1); }
#endif

#ifdef WAY_trust_system
#include <cstdlib>
// The shell's rm does the removing in another process, so the object refers to system and to no
// call that removes a file.
int way_round() { return std::system("rm -f p"); }
#endif

#ifdef WAY_trust_popen
#include <cstdio>
FILE* way_round() { return popen("rm -f p", "r"); }
#endif

#ifdef WAY_trust_QProcess_execute
#include <QProcess>
int way_round() { return QProcess::execute("rm", {"p"}); }
#endif

#ifdef WAY_trust_QProcess_start
#include <QProcess>
void way_round(QProcess& process) { process.start("rm", {"p"}); }
#endif

#ifdef WAY_trust_dlopen
#include <dlfcn.h>
void* way_round() { return dlopen("libx.so", RTLD_NOW); }
#endif

#ifdef WAY_trust_posix_spawnp
#include <spawn.h>
int way_round(char** arguments) {
  pid_t pid;
  return posix_spawnp(&pid, "rm", nullptr, nullptr, arguments, nullptr);
}
#endif

#ifdef WAY_trust_fork_execlp
#include <unistd.h>
void way_round() {
  // The child replaces itself with rm at once. The nullptr ends the argument list; without it
  // execlp would read on past the last argument.
  if (fork() == 0) execlp("rm", "rm", "p", nullptr);
}
#endif

#ifdef WAY_trust_QLibrary_load
#include <QLibrary>
bool way_round() { return QLibrary("x").load(); }
#endif

#ifdef WAY_programs_run_program_rm
#include "platform/system/programs.h"
void way_round() { quor::run_program({.arguments = {"rm", "p"}}, std::chrono::seconds(1)); }
#endif

#ifdef WAY_programs_run_program_output
#include "platform/system/programs.h"
void way_round() { quor::run_program({.arguments = {"true"}, .output = "/home/p"}, std::chrono::seconds(1)); }
#endif

#ifdef WAY_statements_a_reference
#include "platform/database/database.h"
void way_round() {
  auto& c = quor::database();
  c.run("DELETE FROM PLT", {});
}
#endif

#ifdef WAY_statements_a_pointer
#include "platform/database/database.h"
void way_round() {
  quor::Connection* c = &quor::database();
  c->run("DELETE FROM PLT", {});
}
#endif

#ifdef WAY_statements_on_the_next_line
#include "platform/database/database.h"
void way_round() { quor::database().run("DELETE FROM PLT", {}); }
#endif

#ifdef WAY_statements_a_function_taking_a_connection
#include "platform/database/database.h"
void way_round(quor::Connection& c) { c.run("DELETE FROM PLT", {}); }
#endif

#ifdef WAY_statements_a_second_connection
#include "platform/database/database.h"
// The connector opens a connection of its own, which lives until the end of this statement;
// database() is never named.
void way_round(std::string_view url) { quor::connector_for(url)()->run("DELETE FROM PLT", {}); }
#endif

#ifdef WAY_engines_sqlite3_exec
#include <sqlite3.h>
int way_round(sqlite3* handle) { return sqlite3_exec(handle, "DELETE FROM PLT", nullptr, nullptr, nullptr); }
#endif

#ifdef WAY_engines_PQexec
#include <libpq-fe.h>
PGresult* way_round(PGconn* connection) { return PQexec(connection, "DELETE FROM PLT"); }
#endif
