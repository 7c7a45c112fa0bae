#include "platform/database/spanish_order.h"
#include "platform/suite/tables/policies.h"
#include "platform/system/encoding.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "support/workspace.h"

namespace quor {
namespace {

// Debian's has what loading an extension takes; some others are built without it.
std::string python_that_loads_extensions() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const Program probe{
        .arguments = {python, "-c", "import sqlite3; sqlite3.connect(':memory:').enable_load_extension(True)"}};
    try {
      if (run_program(probe, std::chrono::seconds(20)) == 0) return python;
    } catch (const FileError&) {
    }
  }
  return "";
}

class OtherProgram : public Workspace {
 protected:
  static std::string python_run(const std::string& python, std::string_view step) {
    const Program writer{.arguments = {python, QUOR_SOURCE_DIR "/tests/platform/programs/spanish_writer.py", "quor.db",
                                       QUOR_BUILD_DIR "/libquorspanish", std::string(step), "words.txt"},
                         .output = "python.out",
                         .errors = "python.err"};
    EXPECT_EQ(run_program(writer, std::chrono::minutes(1)), 0) << text_of("python.err");
    std::string said = text_of("python.out");
    if (said.ends_with('\n')) said.pop_back();
    return said;
  }
};

// Rows of every letter of Windows-1252, written by either side, are changed and deleted by the other, and the file
// stays sound; a program without the extension is refused by SQLite, not let to write a wrong index.
TEST_F(OtherProgram, ChangesAndDeletesTheModulesRowsAndTheModuleItsOfEveryLetter) {
  if (!file_exists("quor.db")) GTEST_SKIP() << "the database is on a server";
  const std::string python = python_that_loads_extensions();
  ASSERT_FALSE(python.empty()) << "no python3 whose sqlite3 loads extensions (Debian's python3)";

  std::vector<std::string> words;
  for (const spanish::Letter& letter : spanish::letters()) {
    std::string word = "X";
    append_utf8(word, letter.code);
    words.push_back(word + "Y");
  }
  words.emplace_back("ÖL");
  put_file("words.txt", join(words, "\n"));
  for (const std::string& word : words) {
    run_sql("INSERT INTO PLT (POLITICA, DESCRIPCION, TIPO) VALUES (?, ?, ?)", {"M" + word, word, word});
  }

  EXPECT_EQ(python_run(python, "bare"), "no such collation sequence: SPANISH");
  EXPECT_EQ(python_run(python, "write"), "ok");
  EXPECT_EQ(
      run_sql("UPDATE PLT SET DESCRIPCION = 'Quor ' || DESCRIPCION, TIPO = 'ÇA' WHERE POLITICA LIKE 'P%'").changed,
      std::ssize(words));
  run_sql("DELETE FROM PLT WHERE POLITICA LIKE 'P%' AND rowid % 3 = 0");
  run_sql("DELETE FROM PLT WHERE POLITICA LIKE 'M%'");
  EXPECT_EQ(run_sql("PRAGMA integrity_check").rows.at(0).at(0).text(), "ok");
  EXPECT_EQ(python_run(python, "check"), "ok");
}

}  // namespace
}  // namespace quor
