// TUDE.DLL, reached the way the tools menu reaches it.

#include <filesystem>
#include <functional>

#include "platform/suite/host_values.h"
#include "platform/system/libraries.h"
#include "platform/system/paths.h"
#include "support/other_host.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

// This script and the next end with a line break, so that a test can append its answer:
// concat(importing, "answer ok").
constexpr std::string_view exporting = "call vask:config\npress ?Button10\nchoose copia.tud\n";
constexpr std::string_view importing = "call vask:config\npress ?Button11\nchoose copia.tud\n";
constexpr std::string_view refusal = "El archivo está dañado o no es una exportación";

class Tude : public Workspace {
 protected:
  // Sorts by the first two columns, so that the order in which rows were added doesn't matter. The
  // "--" after each table keeps a row of one from passing for a row of the next.
  static std::string tables() {
    std::string all;
    for (const char* table : {"VRF", "VRK", "VRH", "FRF", "WRK"})
      all += query(concat("SELECT * FROM ", table, " ORDER BY 1, 2")) + "\n--\n";
    return all;
  }

  // Leaves one configuration in the file and another in the tables.
  void export_then_change() {
    install_tude();
    run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('EMP')");
    run_sql("INSERT INTO WRK (CNS) VALUES ('1')");
    exported_ = tables();
    play(exporting);
    run_sql("UPDATE VRF SET ARCHIVO = 'OTRO'");
    run_sql("UPDATE WRK SET CNS = '2'");
    changed_ = tables();
  }

  // Exports this workspace's configuration, and hands it to `in_the_other` in a new and empty workspace.
  void carry_to_another_workspace(const std::function<void()>& in_the_other) {
    // Read before the other scratch is made, since that changes the current folder.
    const std::string file = read_file("copia.tud").value();
    const Scratch other;
    // From here on, queries and scripts reach the new workspace's tables, so a test must take its
    // own dump before it calls this.
    other.sign_in();
    install_tude();
    put_file("copia.tud", file);
    in_the_other();
  }

  // Calls the procedure without the menu, so the script holds just the answers to its dialogs. The
  // test chooses the work beforehand: vord::glo.prcimp is 0 to export and 1 to import, and
  // vord::glo.string filters the tables.
  std::string call_tude(std::string_view script) {
    return play(script, [] { EXPECT_EQ(call_by_name("TUDE.DLL", "Pram:BrwImpExpVRF"), call_result::called); });
  }

  // The dump that matches copia.tud, with EMP and 1. The other has OTRO and 2, so comparing
  // tables() with both tells whether an import took place.
  std::string exported_;
  std::string changed_;
};

TEST_F(Tude, CarriesTheTablesToAnEmptyWorkspace) {
  load_sample();
  // The values contain what the file format uses itself: a tab, a line break, a line that starts
  // like the closing FIN, and a percent escape. "%41" must come back as those three characters,
  // not as "A".
  run_sql("INSERT INTO WRK (CNS, NOMBRE, DESCRIPCION) VALUES (?, ?, ?)", {"[x]", "a\tb\r\nFIN 1 %41 %", "año € Ω  "});
  const std::string original = tables();
  EXPECT_THAT(play(exporting), HasSubstr("Registros exportados a copia.tud|VRF: "));
  carry_to_another_workspace([&] {
    // Declining must leave the new tables empty; the same file is then imported in full.
    play(concat(importing, "answer no"));
    EXPECT_EQ(query("SELECT COUNT(*) FROM VRF"), "0");
    EXPECT_THAT(play(concat(importing, "answer ok")), HasSubstr("Configuración importada"));
    EXPECT_EQ(tables(), original);
  });
}

// A text that another program stored wider than the field that the module reads it into comes back whole.
TEST_F(Tude, CarriesTextsAtAndPastTheirFieldsWhole) {
  load_sample();
  std::string accented;
  // 2,000 letters, which are 4,000 bytes in UTF-8.
  for (int at = 0; at < 2'000; ++at) accented += "é";
  run_sql("UPDATE VRH SET DESCRIPCION = ? WHERE ARCHIVO = 'EMP'", {std::string(320, 'd')});
  run_sql("UPDATE VRF SET DESCRIPCION = ? WHERE ARCHIVO = 'EMP'", {std::string(30, 'f')});
  run_sql("UPDATE VRK SET DESCRIPCION = ?", {accented});
  run_sql("UPDATE WRK SET TIPO = ?, DESCRIPCION = ?", {std::string(41, 't'), "  a\rb  "});
  const std::string original = tables();
  play(exporting);
  carry_to_another_workspace([&] {
    play(concat(importing, "answer ok"));
    EXPECT_TRUE(tables() == original);
    // Measured by the database, because the two dumps would also be equal if reading cut both at
    // the same place.
    EXPECT_EQ(query("SELECT MAX(LENGTH(DESCRIPCION)) FROM VRH"), "320");
  });
}

TEST_F(Tude, AnExportReplacesAFileOnlyWhenAskedAndNeverTheDatabase) {
  install_tude();
  put_file("copia.tud", "mía");
  play(concat(exporting, "answer no"));
  EXPECT_EQ(read_file("copia.tud"), "mía");
  EXPECT_THAT(play(concat(exporting, "answer ok")), HasSubstr("Registros exportados a copia.tud"));
  EXPECT_NE(read_file("copia.tud"), "mía");

  // With a test server the folder has no quor.db, so the rest doesn't apply.
  if (!file_exists("quor.db")) GTEST_SKIP() << "the database is on a server";
  const std::string database = read_file("quor.db").value();
  // Even "answer ok" must not let the export write over the open database.
  EXPECT_THAT(play("call vask:config\npress ?Button10\nchoose quor.db\nanswer ok"),
              HasSubstr("El archivo está en uso: quor.db|No se cambió nada"));
  EXPECT_EQ(read_file("quor.db"), database);
}

// Each import is one transaction, so two at once leave the tables of one file.
TEST_F(Tude, TwoHostsImportingAtOnceLeaveTheTablesOfOneFile) {
  export_then_change();
  // The tables have changed since copia.tud was written, so otra.tud holds the second
  // configuration.
  play("call vask:config\npress ?Button10\nchoose otra.tud\n");
  // This host stops at its question with copia.tud chosen, while the second imports otra.tud from
  // start to end. The tables then match changed_, and exported_ once the first host goes on: the
  // last import wins whole, with no rows of the other left.
  OtherHost first(scratch_.database_url(), concat(importing, "pause\nanswer ok"));
  ASSERT_THAT(first.play_to_pause(), HasSubstr("¿Continúa?"));
  EXPECT_THAT(
      OtherHost(scratch_.database_url(), "call vask:config\npress ?Button11\nchoose otra.tud\nanswer ok").play_to_end(),
      HasSubstr("Configuración importada"));
  EXPECT_EQ(tables(), changed_);
  EXPECT_THAT(first.play_to_end(), HasSubstr("Configuración importada"));
  EXPECT_EQ(tables(), exported_);
}

TEST_F(Tude, RefusesAFileThatIsCutChangedOrOfOtherTables) {
  export_then_change();
  const std::string whole = read_file("copia.tud").value();
  for (std::size_t at = 0; at < whole.size(); ++at) {
    // Each position gives a cut file and a changed one: "AB" would give "", "~B", "A" and "A~". No
    // answer is scripted, as the refusal must come before the question.
    for (const std::string& damaged : {whole.substr(0, at), std::string(whole).replace(at, 1, "~")}) {
      put_file("copia.tud", damaged);
      ASSERT_THAT(play(importing), HasSubstr(refusal)) << damaged;
    }
  }
  vord::glo.prcimp = 0;
  vord::glo.string = "archivo in ('VRF', 'WRK')";
  // This file is intact but holds two tables only, so the import from the menu must refuse it for
  // its contents, not for damage.
  EXPECT_THAT(call_tude("choose copia.tud\nanswer ok"), HasSubstr("|VRF: 1|WRK: 1\n"));
  EXPECT_THAT(play(importing), HasSubstr(refusal));
  EXPECT_EQ(tables(), changed_);
}

// The file with its last line made anew, as a program that changed it would.
std::string with_checksum(std::string_view text) {
  // The last "FIN " is the closing line; an earlier one may be part of a cell.
  const std::string_view body = text.substr(0, text.rfind("FIN "));
  std::uint64_t sum = 0xcbf29ce484222325;
  // This is 64-bit FNV-1a. The bytes are unsigned so that those above 127 aren't sign-extended,
  // and the product wraps at 64 bits by design.
  for (const unsigned char byte : body) sum = (sum ^ byte) * 0x100000001b3;
  return concat(body, "FIN ", sum, "\r\n");
}

// Nothing is stored as 0, as 1, or as bytes that no reader takes back.
TEST_F(Tude, RefusesACellThatItsColumnCannotHoldNamingItsLine) {
  install_tude();
  run_sql("INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C, DESCRIPCION) VALUES ('EMP', 1, 'C1', 'Empleados')");
  play(exporting);
  const std::string exported = read_file("copia.tud").value();
  // Makes sure that the text replaced below is there; otherwise the loop would import an unchanged
  // file.
  ASSERT_THAT(exported, HasSubstr("EMP\t1\tC1\tEmpleados\t"));
  const std::string before = tables();
  // The first two numbers are one past each end of a signed 64-bit integer, and 1e999 is too large
  // even for a double. In UTF-8, FF is never valid, and C3 opens a two-byte character that has no
  // second byte here.
  const std::pair<std::string, std::string> cells[] = {
      {"\t9223372036854775808\tC1\tEmpleados", "(VRH, CNS) no es un número entero que quepa"},
      {"\t-9223372036854775809\tC1\tEmpleados", "(VRH, CNS) no es un número entero que quepa"},
      {"\tabc\tC1\tEmpleados", "(VRH, CNS) no es un número entero que quepa"},
      {"\t1e999\tC1\tEmpleados", "(VRH, CNS) no es un número entero que quepa"},
      {"\t1\tC1\tEmp%FFleados%C3", "(VRH, DESCRIPCION) no es un texto que se pueda leer"}};
  for (const auto& [cell, told] : cells) {
    // The checksum is made anew so that the cell is what gets refused, not a damaged file.
    put_file("copia.tud", with_checksum(replace_all(exported, "\t1\tC1\tEmpleados", cell)));
    EXPECT_THAT(play(importing), HasSubstr(concat("La línea 5 ", told, "|No se cambió nada"))) << cell;
    EXPECT_EQ(tables(), before);
  }
}

TEST_F(Tude, AFileWithNoRowsKeepsTheTables) {
  install_tude();
  // Exported while the tables are still empty, so the row added next is there to be lost.
  play(exporting);
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('EMP')");
  EXPECT_THAT(play(concat(importing, "answer ok")),
              HasSubstr("El archivo no trae nada que importar|Los registros anteriores se conservan"));
  EXPECT_EQ(query("SELECT ARCHIVO FROM VRF"), "EMP");
}

TEST_F(Tude, AFileOfFilesAloneTakesTheKeysAndFieldsOfTheFilesItDropsAlongWithThem) {
  install_tude();
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('EMP')");
  vord::glo.prcimp = 0;
  vord::glo.string = "ARCHIVO IN('VRF')";
  // The file now lists EMP alone, with no keys or fields.
  call_tude("choose copia.tud\nanswer ok");
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('VIEJO')");
  run_sql("INSERT INTO VRK (ARCHIVO, CNS, LLAVE_K) VALUES ('emp', 1, 'K1'), ('VIEJO', 1, 'K2')");
  run_sql("INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C) VALUES ('EMP', 1, 'C1'), ('viejo', 1, 'C2')");

  vord::glo.prcimp = 1;
  EXPECT_THAT(call_tude("choose copia.tud\nanswer ok"), HasSubstr("Configuración importada"));
  // VIEJO isn't in the file, so it goes with K2 and C2. K1 stays although its row says "emp":
  // names are matched without regard to case, as "viejo" shows for C2.
  EXPECT_EQ(query("SELECT ARCHIVO FROM VRF UNION ALL SELECT LLAVE_K FROM VRK UNION ALL SELECT NOMBRE_C FROM VRH"),
            "EMP\nK1\nC1");
}

TEST_F(Tude, AFilterIsOnlyAListOfKnownTables) {
  install_tude();
  // In turn: no filter, an empty list, a table outside the configuration, and a good list with
  // more SQL after it. The script is empty because the refusal comes before any dialog.
  for (const char* filter : {"", "ARCHIVO IN()", "ARCHIVO IN('QYVUSR')", "ARCHIVO IN('VRF') OR (1=1)"}) {
    vord::glo.string = filter;
    EXPECT_THAT(call_tude(""), HasSubstr("Filtro de tablas no válido")) << filter;
  }
}

TEST_F(Tude, AFailedImportIsToldAndChangesNothing) {
  export_then_change();
  // Fails the first operation, then the second, and so on, until an import finishes before its
  // fault is due. That last one must succeed, which the check after the loop confirms.
  for (int nth = 1;; ++nth) {
    std::string transcript;
    {
      // The fault ends with this block, so that it can't strike the queries of tables() below.
      const Fault fault = fail_operation(nth);
      transcript = play(concat(importing, "answer ok"));
      if (!fault.struck()) break;
    }
    EXPECT_THAT(transcript, testing::ContainsRegex("injected fault|Error de lectura")) << nth;
    // Stops at the first difference, because later rounds rely on starting from changed_.
    ASSERT_EQ(tables(), changed_) << nth;
  }
  EXPECT_EQ(tables(), exported_);
}

TEST_F(Tude, IsNeverTakenFromBesideTheWorkspace) {
  // The folder's name ends with a dot: joining "work" and "./TUDE.DLL" without a separator would
  // lead to this file.
  put_file("work./TUDE.DLL", "ajena");
  // Written just so that the folder exists to move into.
  put_file("work/LEAME.TXT", "");
  std::filesystem::current_path("work");
  EXPECT_THAT(play("call vask:config\npress ?Button10"), HasSubstr("No existe el Programa"));
  // With the library in the current folder the same menu works, so only its place was at fault
  // before.
  install_tude();
  EXPECT_THAT(play(exporting), HasSubstr("Registros exportados"));
}

TEST_F(Tude, ALibraryOfAnotherAccountIsNotLoaded) {
  // A copy, not install_tude's link: the change of owner would affect the link alone. It needs the
  // right to give files away, or the helper throws.
  std::filesystem::copy_file(QUOR_BUILD_DIR "/TUDE.DLL", "TUDE.DLL");
  hand_to_another_account("TUDE.DLL");
  EXPECT_THAT(play(exporting), HasSubstr("No se usa, es de la cuenta nobody: "));
  EXPECT_FALSE(file_exists("copia.tud"));
}

TEST_F(Tude, ALibraryThatCannotBeCalledStopsWithItsNumber) {
  // A good library without the procedure gives its own result, apart from a file that can't be
  // loaded, which comes next.
  EXPECT_EQ(call_by_name(QUOR_BUILD_DIR "/TUDE.DLL", "Pram:Otro"), call_result::no_such_procedure);
  // The name is in lower case, and the menu must still find it and stop with -1, rather than say
  // that the program doesn't exist.
  put_file("tude.dll", "no es una librería");
  EXPECT_THAT(play("call vask:config\npress ?Button11\nanswer continue\nshow"),
              AllOf(HasSubstr("stop -1\n"), Not(HasSubstr("Generar Includes"))));
}

}  // namespace
}  // namespace quor
