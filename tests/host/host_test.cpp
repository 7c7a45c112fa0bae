/*
 * Starts the host as a user would and checks what it says and with which status it ends. Most
 * tests run the built program as a process of its own and read its standard error or its
 * transcript; the last opens the menu inside the test. They cover bad arguments and scripts, a
 * library owned by another account, a failure that waits on the display, and the indexes made at
 * the first sign-in on an older database.
 */
#include <filesystem>

#include "frame/exports.h"
#include "host/menu.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/text.h"
#include "support/other_host.h"
#include "support/workspace.h"

namespace quor {
namespace {

using Host = Workspace;
using testing::Contains;
using testing::HasSubstr;

TEST_F(Host, WhatGoesWrongGetsOneLineAndAStatus) {
  // Not a database, yet long enough to hold what would be a file header.
  put_file("junk.db", std::string(5000, 'x'));
  put_file("hidden", "call vask:BrwFRF\n\npress ?Select:2\n");
  put_file("unanswered", "call vask:BrwFRF\nkey alt+f12\n");
  // The arguments are cut at spaces only. A tab therefore keeps a connection string in one
  // argument, while in the case with a space the password becomes a second argument and is taken
  // for a procedure.
  struct Case {
    const char* arguments;
    int status;
    const char* complaint;
  };
  const Case cases[] = {
      {"--dir", 2, "falta el valor de --dir"},
      {"--colour", 2, "sobra --colour"},
      {"--widgets", 2, "solo va con --script"},
      {"--dir nowhere", 2, "nowhere"},
      {"--script nothing", 2, "nothing"},
      {"--db junk.db --script hidden", 2, "no se pudo abrir la base de datos"},
      {"--db dbname=x\tpassword=secreto --script hidden", 2, "PGPASSWORD"},
      {"--db dbname=x password=secreto", 2, "no existe el procedimiento password"},
      {"--db postgresql://ana:secreto/nomina --script hidden", 2, "mal escrita"},
      {"--db postgresql://ana:70707 --script hidden", 2, "mal escrita"},
      {"vask:Nada", 2, "no existe el procedimiento"},
      {"vask:BrwFRF", 2, "no hay pantalla"},
      {"--script hidden", 1, "hidden:3: ?Select:2 está oculto"},
      {"--script unanswered", 1, "unanswered:2: falta «answer»"},
  };
  for (const Case& c : cases) {
    Program host{.arguments = split(c.arguments, " "), .errors = "errors"};
    // An empty environment keeps the settings of whoever runs the tests out of it. The display
    // named here doesn't answer, so a call that needs a window must fail and not open one.
    host.arguments.insert(host.arguments.begin(), {"env", "-i", "DISPLAY=:987", QUOR_BUILD_DIR "/quor-host"});
    // A run that outlasts the minute gives no value, which equals no status.
    EXPECT_EQ(run_program(host, std::chrono::minutes(1)), c.status) << c.arguments;
    // Exactly one line, and the password typed in an argument is never repeated in it.
    EXPECT_THAT(*read_lines("errors"), testing::ElementsAre(AllOf(HasSubstr(c.complaint), Not(HasSubstr("secreto")))));
  }
  // A connection string taken for a file name would have left a new SQLite file behind.
  EXPECT_THAT(list_folder("dbname*"), testing::IsEmpty());
}

// Nor the library that the host loads, which runs as the host does.
TEST_F(Host, LoadsNoModuleThatAnotherAccountCouldHaveChanged) {
  namespace fs = std::filesystem;
  fs::create_directory("h");
  // Copies, because the owner of the built library must not change for the other tests.
  for (const char* file : {"quor-host", "libquor.so", "libquor-platform.so"}) {
    fs::copy_file(concat(QUOR_BUILD_DIR "/", file), concat("h/", file));
  }
  hand_to_another_account("h/libquor.so");
  const Program host{.arguments = {"h/quor-host", "vask:Nada"}, .errors = "errors"};
  // The procedure doesn't exist either, and that too ends with 2. Only the message proves that the
  // library was refused before anything was looked up in it.
  EXPECT_EQ(run_program(host, std::chrono::minutes(1)), 2);
  EXPECT_THAT(*read_lines("errors"),
              testing::ElementsAre(concat("quor-host: no se pudo cargar el módulo: No se usa, es de la cuenta nobody: ",
                                          fs::absolute("h/libquor.so").string())));
}

// On a display the reason waits in a box for the user, who may not see standard error.
TEST_F(Host, AStartThatFailsOnADisplayWaitsInABox) {
  put_file("junk.db", std::string(5000, 'x'));
  const Program host{
      .arguments = {"env", "-i", "QT_QPA_PLATFORM=offscreen", QUOR_BUILD_DIR "/quor-host", "--db", "junk.db"},
      .errors = "errors"};
  // No status within two seconds means that the host is still there, holding its box open. Without
  // a display the same file makes it end with 2.
  EXPECT_EQ(run_program(host, std::chrono::seconds(2)), std::nullopt);
}

// The indexes of the Spanish order take long to make on a large table, and only once.
TEST_F(Host, TheFirstSignInOnAnOlderDatabaseShowsItsProgress) {
  // Puts the database back into its older form: the index in the Spanish order is missing and the
  // one that it replaces is there.
  query("DROP INDEX FRFLLAVE_ES");
  query("CREATE INDEX FRFLLAVE_ORDER ON FRF (NOMBRE_F)");
  const std::string script = "call vask:BrwFRF";
  EXPECT_EQ(OtherHost(scratch_.database_url(), script).play_to_end(),
            "window Progreso...\nwindow Funciones\nreturn vask:BrwFRF cancelled\n");
  std::vector<std::string> indexes;
  // PostgreSQL gives unquoted names in lower case, so they are compared in upper case.
  for (const Values& index : run_sql(database().dialect().list_indexes).rows) indexes.push_back(upper(index[0].text()));
  EXPECT_THAT(indexes, testing::AllOf(Contains("FRFLLAVE_ES"), testing::Not(Contains("FRFLLAVE_ORDER"))));
  // With the indexes in place the progress window must not come back.
  EXPECT_EQ(OtherHost(scratch_.database_url(), script).play_to_end(),
            "window Funciones\nreturn vask:BrwFRF cancelled\n");
}

TEST_F(Host, TheMenuOpensProcedures) {
  // Here the menu runs in the test's own process. One button is named by its control and the other
  // by its text.
  EXPECT_EQ(play("press ?vask:config\npress Consultar Funciones", [] { show_menu(quor_export); }),
            "window QUOR\nwindow Configuración\nwindow Funciones\n");
}

}  // namespace
}  // namespace quor
