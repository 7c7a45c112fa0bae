/*
 * Plays scripted sessions of two generator screens, vask:GenVar and Quor:GenAPR, over a small
 * source folder and checks the rows and messages they leave. The fixture writes the sources and
 * starts the programs once. A test then builds a script with scan() or by hand, runs it with
 * play(), and compares the tables through rows() or query(), the transcript that play() returns,
 * or the log RRU.TXT. Tests on keeping rows call put_earlier_rows() first and take their snapshot
 * after it, since a kept row can be told from a lost one only if the tables held something.
 */
#include "platform/suite/tables/inventory.h"

#include <filesystem>

#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

// Tests count on these contents: UNO is exported by a.exp and defined in a1.clw, which also reads
// the variable V. Changing either file changes the expected rows further down.
class Inventory : public Workspace {
 protected:
  Inventory() {
    put_file("src/a.exp", "  UNO@F @?\n");
    put_file("src/a1.clw", " MEMBER('a.clw')\nUno PROCEDURE\n  CODE\n  x = LeerVsv('V')\n  IF x = 1.\n");
    put_file("src/UNO001.RTF", "");
    put_file("a.txa", "NAME O_RelacionBsc\n Do RelacionEMP\nRelacionEMP ROUTINE\n OF UPPER('A')\n");
    play("call vask:GenVar\npress Salir\ncall Quor:GenAPR");  // which create their system variables
  }

  static std::string scan(std::string_view type) {
    return concat("call vask:GenVar\ntype ?LOC:TIPOWRK ", type, "\npress Generar\ntype ?GLO:MDLS src\n");
  }

  // Sorting by all four selected columns makes two snapshots comparable as text, whatever order
  // the rows were stored in. A change in another column, such as ATRIBUTO, doesn't show here.
  static std::string rows() {
    return query(
        "SELECT 'WRK', TIPO, NOMBRE, DESCRIPCION FROM WRK UNION ALL SELECT 'APR', TIPO, PROCEDIMIENTO, DESCRIPCION "
        "FROM APR "
        "UNION ALL SELECT 'DCM', TIPO, DOCUMENTO, DESCRIPCION FROM DCM ORDER BY 1, 2, 3, 4");
  }

  // Leaves five WRK rows, one per type, plus one APR and one DCM row; APP and DCMV end up empty.
  // Because the tables are cleared first, it can be called again between runs to get the same
  // starting point.
  static void put_earlier_rows() {
    for (const char* table : {"WRK", "APP", "APR", "DCM", "DCMV"}) run_sql(concat("DELETE FROM ", table));
    for (const char* type : {"Documento", "Variables", "VariablesDatos", "Procedimientos", "Ayudas"}) {
      Wrk::table.add({.cns = type, .nombre = "V", .descripcion = "vieja", .tipo = type, .atributo = "Uno"});
    }
    Apr::table.add({.procedimiento = "VIEJO"});
    Dcm::table.add({.documento = "VIEJO"});
  }
};

// A clean run of a script gives the new rows. The script is then repeated with the first operation
// failing, then the second, and so on, and the tables must match one of the two snapshots.
TEST_F(Inventory, WhicheverOperationFailsTheRowsAreAllOldOrAllNew) {
  const std::string runs[] = {
      scan("Variables") + "press Todos\nanswer ok",
      scan("Variables") + "press Todos\nanswer no\nanswer no",
      scan("Procedimientos") + "press Todos\nanswer ok",
      scan("Ayudas") + "press Todos\nanswer ok",
      "call vask:GenVar\ntype ?LOC:TIPOWRK Documento\ntype ?InputFileName a.txa\npress Generar\nanswer ok",
      "call Quor:GenAPR\ntype ?loc:pathdll src\npress Generar\nanswer ok",
  };
  for (const std::string& script : runs) {
    put_earlier_rows();
    const std::string before = rows();
    ASSERT_THAT(play(script), Not(HasSubstr("failed at"))) << script;
    const std::string after = rows();
    // If the clean run changed nothing, old and new would be equal and the comparisons below would
    // prove nothing.
    ASSERT_NE(before, after) << script;

    // There is no upper bound here: the loop ends at the first nth that the run doesn't reach,
    // when the fault hasn't struck.
    for (int nth = 1;; ++nth) {
      put_earlier_rows();
      std::string transcript;
      {
        // The inner block ends the life of the fault before rows() queries the tables for the
        // comparison.
        const Fault fault = fail_operation(nth);
        transcript = play(script + "\nanswer continue");
        if (!fault.struck()) break;
      }
      // A run that got to the new rows despite the fault passes without having to report it.
      // Otherwise the old rows must be intact and the transcript must name the error.
      if (rows() == after) continue;
      EXPECT_EQ(rows(), before) << script << '\n' << transcript;
      EXPECT_THAT(transcript, testing::ContainsRegex("injected fault|Error de lectura")) << script;
    }
  }
}

TEST_F(Inventory, ARunThatFindsNothingKeepsEveryRowAndSaysSo) {
  put_file("nada/nomina.clw", "  PROGRAM\n  MAP\n  END\n  CODE\n");
  put_file("nada/vacio.exp", "");
  put_file("nada/sin ayuda.rtf", "");
  put_file("vacio.txa", "");
  // Same steps as scan(), but on the folder nada, which does hold a .clw, an .exp and an .rtf
  // file, so it is their content or name that yields nothing.
  const auto in_nothing = [](std::string_view type) {
    return concat("call vask:GenVar\ntype ?LOC:TIPOWRK ", type, "\npress Generar\ntype ?GLO:MDLS nada\n");
  };
  const std::pair<std::string, std::string_view> runs[] = {
      {in_nothing("Variables") + "press Todos\nanswer ok", "Variables no creadas"},
      {in_nothing("Procedimientos") + "press Todos\nanswer ok", "Variables no creadas"},
      {in_nothing("Procedimientos") + "press Todos\nanswer no", "Variables no creadas"},
      {in_nothing("Ayudas") + "press Todos\nanswer ok", "Variables no creadas"},
      {"call vask:GenVar\ntype ?LOC:TIPOWRK Documento\ntype ?InputFileName vacio.txa\npress Generar\nanswer ok",
       "Variables no creadas"},
      {"call Quor:GenAPR\ntype ?loc:pathdll nada\npress Generar\nanswer ok", "shell RRU.TXT"},
  };
  for (const auto& [script, told] : runs) {
    put_earlier_rows();
    const std::string before = rows();
    EXPECT_THAT(play(script), HasSubstr(told)) << script;
    EXPECT_EQ(rows(), before) << script;
  }
  // Read after the loop, so this sees the log as the last script left it; the GenAPR run has to
  // stay last in the list.
  EXPECT_THAT(text_of("RRU.TXT"),
              testing::EndsWith("\nNo se creó ningún procedimiento: el catálogo queda como estaba\n"));
}

// Where the user agreed to delete, the first refusal ends the run; elsewhere each is logged.
TEST_F(Inventory, ARunThatCanStoreNoRowKeepsEveryRow) {
  const std::string runs[] = {
      scan("Variables") + "press Todos\nanswer ok\nanswer continue",
      scan("Variables") + "press Todos\nanswer no\nanswer no\nanswer continue",
      scan("Procedimientos") + "press Todos\nanswer ok\nanswer continue",
      scan("Procedimientos") + "press Todos\nanswer no",
      scan("Ayudas") + "press Todos\nanswer ok\nanswer continue",
      "call vask:GenVar\ntype ?LOC:TIPOWRK Documento\ntype ?InputFileName a.txa\npress Generar\nanswer ok\n"
      "answer continue",
      "call Quor:GenAPR\ntype ?loc:pathdll src\npress Generar\nanswer ok\nanswer continue",
  };
  // The earlier rows go in before the constraints and satisfy them: CNS and TIPO are both set to
  // the type, and the procedure is VIEJO. They aren't put back between runs, because a run that
  // behaves leaves them as they were.
  put_earlier_rows();
  run_sql("ALTER TABLE WRK ADD COLUMN VETO INTEGER NOT NULL DEFAULT 0 CHECK (CNS = TIPO)");  // as the earlier rows
  run_sql("ALTER TABLE APR ADD COLUMN VETO INTEGER NOT NULL DEFAULT 0 CHECK (PROCEDIMIENTO = 'VIEJO')");
  const std::string before = rows();
  for (const std::string& script : runs) {
    const std::string told = play(script);
    EXPECT_THAT(told, testing::ContainsRegex("(CHECK|check) constraint|Variables no creadas")) << script;
    EXPECT_THAT(told, Not(HasSubstr("failed at"))) << script;
    EXPECT_EQ(rows(), before) << script << '\n' << told;
  }
}

// The line under an empty list says why, and goes with the next listing that finds files.
// As every list sorts: accents aside, ñ after n.
TEST_F(Inventory, TheFolderIsListedInSpanishOrder) {
  for (const char* name : {"ñu", "ola", "nube", "ámbar", "beta", "çelik", "cabo"})
    put_file(concat("es/", name, ".clw"), "");
  const std::string shown = play(concat(scan("Variables"), "type ?GLO:MDLS es\nshow ?QDI"));
  std::vector<std::string> names;
  // The file name starts at offset 6 of a list line and runs to the next space, so the names used
  // in this test must not contain spaces.
  for (const std::string& line : split(shown, "\n")) {
    if (line.find(".clw |") != std::string::npos) names.push_back(line.substr(6, line.find(' ', 6) - 6));
  }
  // ç counts as c, so çelik follows cabo. ñ is a letter of its own: taken as a plain n, ñu would
  // come before nube.
  EXPECT_THAT(names,
              testing::ElementsAre("ámbar.clw", "beta.clw", "cabo.clw", "çelik.clw", "nube.clw", "ñu.clw", "ola.clw"));
}

TEST_F(Inventory, AFolderThatListsNothingIsToldAsItIs) {
  std::filesystem::create_directory("vacia");
  put_file("secreta/a.clw", "");
  put_file("secreta/a.exp", "");
  std::filesystem::permissions("secreta", std::filesystem::perms::none);
  // Permission bits alone don't stop a process with root privileges on Linux from reading, so
  // perms::none isn't enough for the test to rest on.
  const BoundByModes as_any_account;
  const struct {
    std::string_view type, folder, told;
  } cases[] = {
      {"Variables", "falta\\", "No existe la carpeta falta"},
      {"Variables", "vacia", "No hay archivos *.clw en la carpeta vacia"},
      {"Variables", "secreta", "No se puede leer la carpeta secreta: Acceso denegado"},
      {"ProcedimientosDll", "secreta", "No se puede leer la carpeta secreta: Acceso denegado"},
  };
  for (const auto& [type, folder, told] : cases) {
    const std::string shown = play(concat("call vask:GenVar\ntype ?LOC:TIPOWRK ", type, "\npress Generar\nshow\n",
                                          "type ?GLO:MDLS ", folder, "\nshow\ntype ?GLO:MDLS src\nshow"));
    const auto [hint, after] = std::pair(shown.find("?GLO:DSCPROCESO = No existe"), shown.find(told));
    EXPECT_NE(hint, std::string::npos) << shown;
    EXPECT_NE(after, std::string::npos) << shown;
    EXPECT_EQ(shown.find("?GLO:DSCPROCESO = ", after + told.size()), std::string::npos) << shown;
  }
}

// The script agrees to the deletion, yet the earlier rows must survive when a1.clw can't be
// opened.
TEST_F(Inventory, ASourceThatCantBeReadIsToldAndChangesNoRow) {
  put_earlier_rows();
  const std::string before = rows();
  std::filesystem::permissions("src/a1.clw", std::filesystem::perms::none);
  const BoundByModes as_any_account;
  for (const std::string_view type : {"Variables", "Procedimientos"}) {
    EXPECT_THAT(play(scan(type) + "press Todos\nanswer ok"), HasSubstr("Acceso denegado: src\\a1.clw")) << type;
    EXPECT_EQ(rows(), before) << type;
  }
}

TEST_F(Inventory, WhatIsNoSourceIsPassedOver) {
  using namespace std::string_literals;
  put_file("src/folder.clw/x", "");
  put_file("src/folder.exp/x", "");
  put_file("src/empty.clw", "");
  // The s suffix keeps the leading zero byte; as a plain literal the text would end there and the
  // file would be empty.
  put_file("src/binary.clw", "\0\xFF LeerVsv('B')\n LeerVsv('C')"s);
  put_file("src/huge.clw", " LeerVsv('" + std::string(1'000'000, 'x') + "')");
  play(scan("Variables") + "press Todos");
  play(scan("Procedimientos") + "press Todos");
  // Neither B nor C from binary.clw, nor the million-character name from huge.clw, may appear.
  EXPECT_EQ(query("SELECT NOMBRE FROM WRK ORDER BY NOMBRE"), "UNO\nV\nV");
}

// The names overlap on purpose: a pattern such as A*.clw also fits Ab1.clw, which belongs to AB.
// The case differs between AB.exp, Ab1.clw and its MEMBER too, and aa.exp has no source at all.
TEST_F(Inventory, EachMarkedExportFileFindsItsOwnSources) {
  put_file("src/AB.exp", "  DOS@F @?\n");
  put_file("src/Ab1.clw", " MEMBER('ab.clw')\nDos PROCEDURE\n  CODE\n");
  put_file("src/aa.exp", "  TRES@F @?\n");
  play(scan("Procedimientos") + "press ?Button4\npress Procesar Marcados\npress Salir");
  EXPECT_EQ(query("SELECT APPS, NOMBRE FROM WRK ORDER BY 1"), "A|UNO\nAB|DOS");
  EXPECT_THAT(text_of("RRU.TXT"), testing::EndsWith("\nNo existen CLW para src\\AA*.clw Revise\n"));
}

TEST_F(Inventory, NoNameLeadsOutOfItsFolder) {
  // This path leads back to the valid a.exp, which is still the fixture's at this point, and still
  // nothing may be stored.
  play("call Quor:GenAPR Procedimientos|src|..\\src\\a.exp|1");
  put_file("src/a.exp", "  ..\\X@F\n");
  put_file("src/a1.clw", " MEMBER('a.clw')\n..\\X PROCEDURE\n  CODE\n");
  EXPECT_THAT(play("call Quor:GenAPR\ntype ?loc:pathdll src\npress Generar"), HasSubstr("shell"));
  EXPECT_EQ(rows(), "");
}

// The document name has the colon turned into an underscore and stops at 20 characters, so both
// procedures arrive at NOM_LIQUIDACIONQUINC. The first keeps it with its title Quincena, and the
// second is logged.
TEST_F(Inventory, ProceduresThatTheCatalogueGivesOneHelpDocumentAreLogged) {
  put_file("src/nom.exp", "  NOM:LIQUIDACIONQUINCENAL@F\n  NOM:LIQUIDACIONQUINCENAL2@F\n");
  put_file("src/nom1.clw", " MEMBER('nom.clw')\nNom:LiquidacionQuincenal PROCEDURE\nW WINDOW('Quincena')\n");
  put_file("src/nom2.clw", " MEMBER('nom.clw')\nNom:LiquidacionQuincenal2 PROCEDURE\nW WINDOW('Otra')\n");
  play("call Quor:GenAPR\ntype ?loc:pathdll src\npress Generar");
  EXPECT_EQ(query("SELECT DOCUMENTO, DESCRIPCION FROM DCM WHERE DOCUMENTO LIKE 'NOM%'"),
            "NOM_LIQUIDACIONQUINC|Quincena");
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("\nNOM:LIQUIDACIONQUINCENAL2 comparte el documento de ayuda "
                                            "NOM_LIQUIDACIONQUINC con NOM:LIQUIDACIONQUINCENAL\n"));
}

TEST_F(Inventory, AProcedureThatTheCatalogueCantTellApartIsLogged) {
  // With 40 letters before the final digit, the two names differ only at character 41, beyond the
  // 40 that the catalogue compares.
  const std::string name(40, 'N');
  put_file("src/nom.exp", concat("  ", name, "1@F\n  ", name, "2@F\n"));
  put_file("src/nom1.clw", concat(" MEMBER('nom.clw')\n", name, "1 PROCEDURE\nW WINDOW('Uno')\n"));
  put_file("src/nom2.clw", concat(" MEMBER('nom.clw')\n", name, "2 PROCEDURE\nW WINDOW('Dos')\n"));
  play("call Quor:GenAPR\ntype ?loc:pathdll src\npress Generar");
  EXPECT_EQ(query("SELECT DESCRIPCION FROM APR WHERE MODULO = 'nom'"), "Uno");
  EXPECT_THAT(text_of("RRU.TXT"),
              HasSubstr(concat("\n", name, "2 no se catalogó: sus primeros 40 caracteres son los de ", name,
                               "1, del mismo módulo\n")));
}

TEST_F(Inventory, TheDetailsAreTracedOnlyAtTheSecondLevel) {
  // Emptying WRK gives each level the same starting point. The UPDATE needs the row that the
  // constructor's run created; without it, it would change nothing.
  const auto log_at = [this](const char* level) {
    run_sql("DELETE FROM WRK");
    run_sql("UPDATE VSV SET VALOR = ? WHERE IDVARIABLE = 'Vask:GenvarDebug'", {level});
    play(scan("Variables") + "press Todos\npress Salir");
    return text_of("RRU.TXT");
  };
  EXPECT_EQ(log_at("0"), "");
  EXPECT_THAT(log_at("1"),
              testing::AllOf(HasSubstr(" GRABAQWRK#  1 qwrk:atributo Uno qwrk:NOMBRE V qwrk:tipo Variables\n"),
                             Not(HasSubstr("COMPARA"))));
  EXPECT_THAT(log_at("2"), HasSubstr(" COMPARA QVDATO:VARAUX x LOC:VARAUX X piprop$ 6 LpFIvar$ 8 LONGVAR$ 2\n"));
}

}  // namespace
}  // namespace quor
