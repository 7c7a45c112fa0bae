/*
 * Plays short scripts against the policy windows and checks the transcript, then the rows and
 * files left behind. A test first puts rows in the tables or files in the current folder, and some
 * also set shared globals, such as plt or vord::glo, that the windows work from. Queries and file
 * reads after the script show what was really stored. Steps within a test often build on the ones
 * before, so their order matters.
 */
#include "platform/suite/tables/policies.h"

#include <sys/stat.h>

#include <filesystem>
#include <future>

#include "frame/exports.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "host/menu.h"
#include "platform/suite/tables/system.h"
#include "platform/system/paths.h"
#include "platform/ui/request.h"
#include "support/other_host.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

// Each test starts with one VSY row whose MDLGEN is "Base"; a test that needs it empty, missing or
// unreadable changes the row or the table itself.
class Policies : public Workspace {
 protected:
  Policies() { Vsy::table.add({.mdlgen = "Base"}); }
};

TEST_F(Policies, TheMenuLimitsTheBrowseAndItsNewPoliciesToOneType) {
  // This type differs from the menu's "Tabla Generica" in case and by a blank at its end, yet MIA
  // must be listed.
  Plt::table.add({.politica = "MIA", .tipo = "tabla generica "});
  Plt::table.add({.politica = "AJENA", .tipo = "Politica"});
  // What the browse opens first, even a picker of policies, leaves it to its type.
  for (const char* first : {"",
                            "press ?Insert\ntype ?PLX:VALIDACION En un Archivo\npress ?CallLookup\npress Salir\n"
                            "type ?PLX:ARCH_LOOK NADA\npress Salir\npress Cancelar\n"}) {
    const std::string shown =
        play(concat("press Tabla Generica\n", first, "show\npress ?Insert:3\nshow"), [] { show_menu(quor_export); });
    EXPECT_THAT(shown, HasSubstr("* MIA"));
    EXPECT_THAT(shown, Not(testing::AnyOf(HasSubstr("AJENA"), HasSubstr("Por Tipo")))) << first;
    EXPECT_THAT(shown, testing::ContainsRegex("= Tabla Generica \\{[^}]*\\} \\[disabled\\]")) << first;
    // The limit is held in this global; left set, it would narrow the next list opened too.
    EXPECT_TRUE(vord::glo.tipoplt.empty());
  }
}

TEST_F(Policies, EachPolicyOfTheSampleIsSavedFromItsForm) {
  load_sample();
  for (const Plt& policy : Plt::table.rows(Plt::pltllave)) {
    plt = policy;
    const std::string told = play("press Aceptar", [] { call_with(Request::change, vask::FrmPLT); });
    EXPECT_EQ(globalresponse, Response::completed) << policy.politica.str() << '\n' << told;
  }
}

TEST_F(Policies, TheCompanysModelOverridesTheParameters) {
  run_sql("UPDATE VSY SET MDLGEN = ''");
  // Two keys could apply: the plain MdlGen says No, the one ending in qyv.aplicacion says Propio,
  // and the second wins below. The empty MDLGEN in the table is filled separately, and neither of
  // the file's values reaches it.
  put_file("QyvEmpr.INI", concat('[', vord::glo.compania, "]\nMdlGen=No\nMdlGen", qyv.aplicacion, "=Propio\n"));
  EXPECT_THAT(play("call Quor:BrwPLT_TAG"), HasSubstr("Modelo no definido"));
  EXPECT_EQ(glo.mdlgen, "Propio");
  EXPECT_EQ(query("SELECT MDLGEN FROM VSY"), "Velko");
  EXPECT_THAT(text_of("QyvEmpr.INI"), HasSubstr("MdlGen=No"));
}

TEST_F(Policies, ParametersThatCannotBeReadAreNeitherMendedNorWrittenOver) {
  const std::string before = concat('[', vord::glo.compania, "]\r\nMdlGen=Nomina\r\n");
  put_file("QyvEmpr.INI", before);
  // With the table under another name, reading VSY fails. That must not be taken for a missing or
  // empty row, which would bring the message about the model and a write to the table or the file.
  run_sql("ALTER TABLE VSY RENAME TO VSY_DAÑADA");
  const std::string told = play("call vask:BrwPLT\nanswer continue\npress Salir");
  EXPECT_THAT(told, Not(testing::AnyOf(HasSubstr("Modelo no definido"), HasSubstr("window Políticas"))));
  EXPECT_THAT(told, HasSubstr("stop "));
  EXPECT_EQ(read_file("QyvEmpr.INI"), before);
  EXPECT_EQ(query("SELECT MDLGEN FROM VSY_DAÑADA"), "Base");
}

TEST_F(Policies, HostsThatOpenTheListsFirstMakeOneModelRow) {
  run_sql("DELETE FROM VSY");
  {
    std::vector<OtherHost> hosts;
    for (int host = 0; host < 8; ++host) {
      hosts.emplace_back(scratch_.database_url(),
                         host % 2 == 0 ? "pause\ncall vask:BrwPLT" : "pause\ncall Quor:BrwPLT_TAG");
    }
    for (OtherHost& host : hosts) host.play_to_pause();  // so that they meet
    std::vector<std::future<std::string>> runs;
    // Each host is released on a thread of its own; played one after another, the first could add
    // the row before the others looked. The pointers stay valid because the vector no longer
    // grows.
    for (OtherHost& host : hosts) runs.push_back(std::async(std::launch::async, &OtherHost::play_to_end, &host));
    for (auto& run : runs) EXPECT_THAT(run.get(), Not(HasSubstr("failed")));
  }
  EXPECT_EQ(query("SELECT COUNT(*) FROM VSY"), "1");
}

// Mode 0444 stops a write into the file, but a rename over it needs only leave to write in the
// folder, so the text is compared as well as the message.
TEST_F(Policies, AReadOnlyCompanyFileIsKeptAndTheFailureTold) {
  const std::string before = concat('[', vord::glo.compania, "]\r\nMdlGen=Viejo\r\n");
  put_file("QyvEmpr.INI", before);
  ::chmod("QyvEmpr.INI", 0444);
  EXPECT_THAT(play("call vask:BrwPLT\npress Salir"), HasSubstr("No se pudo guardar la configuración|Acceso denegado"));
  EXPECT_EQ(read_file("QyvEmpr.INI"), before);
}

TEST_F(Policies, ADuplicateHasEveryRowAndColumnOrDoesNotExist) {
  run_sql("ALTER TABLE PLX ADD COLUMN AJENA INTEGER");
  Plt::table.add({.politica = "UNA", .instruccion = "a\r\nb"});
  run_sql("INSERT INTO PLX (POLITICA, CNS, AJENA) VALUES ('UNA', 5, 7), ('UNA', 9, NULL)");
  Plm::table.add({"UNA", "SUB.CLW", "SUB"});
  const auto copied = [] {
    return query("SELECT INSTRUCCION FROM PLT WHERE POLITICA = 'DOS'") +
           query("SELECT CNS, AJENA FROM PLX WHERE POLITICA = 'DOS' ORDER BY CNS") +
           query("SELECT PROCESO FROM PLM WHERE POLITICA = 'DOS'");
  };
  // Fails the first operation, then the second, and so on, until a run leaves a copy. A copy of
  // only some rows or tables isn't empty either, so it ends the loop and then fails the comparison
  // after it. The limit of 100 stops a duplicate that never succeeds.
  for (int nth = 1; copied().empty() && nth < 100; ++nth) {
    plt.politica = "UNA";
    std::string transcript;
    {
      // Ends with this block, which puts the real disk and connection back before copied() looks.
      const Fault fault = fail_operation(nth);
      transcript = play("call VAsk:WdwDupFCT\ntype ?Glo:PltFnl DOS\npress Aceptar");
    }
    EXPECT_TRUE(!copied().empty() || transcript.find("injected fault") != std::string::npos) << nth << transcript;
  }
  // Row 5 keeps its 7 and row 9 its NULL, though AJENA is a column that only this test adds; the
  // instruction keeps its line break.
  EXPECT_EQ(copied(), "a\r\nb5|7\n9|SUB");
}

TEST_F(Policies, ANewCodeWithATabIsRefused) {
  Plt::table.add({.politica = "UNA"});
  plt.politica = "UNA";
  EXPECT_THAT(play("call VAsk:WdwDupFCT\ntype ?Glo:PltFnl A\tB\npress Aceptar"), HasSubstr("caracteres de control"));
  EXPECT_EQ(query("SELECT COUNT(*) FROM PLT"), "1");
}

// As the suite has them: a type or an instruction is what lies between the blanks at its ends.
TEST_F(Policies, BlanksAtTheEndsOfATypeOrAnInstructionAreNoPartOfIt) {
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('EMP')");
  run_sql(
      "INSERT INTO PLT (POLITICA, TIPO, INT_WORD, TIPDCM, PTHDOC, PRIMARIO, DOC_MODELO, INSTRUCCION) "
      "VALUES ('D', ' documento ', 1, 'Rtf', '.', 'EMP', 'X', '   CODE')");
  EXPECT_THAT(play("call vask:BrwPLT\nshow\npress Salir"), HasSubstr("window Documento"));
  // The limit has a blank at its end, the stored type has one at each end and a small d, and they
  // must still match.
  vord::glo.tipoplt = "Documento ";
  EXPECT_THAT(play("call vask:BrwPLT\nshow\npress Salir"), HasSubstr("D | "));
  play("call vask:BrwPLT\npress ?Change:3\ntype ?PLT:INT_WORD 0\ntype ?PLT:INT_WORD 1\npress Aceptar\npress Salir");
  EXPECT_EQ(query("SELECT INSTRUCCION FROM PLT"), "");
}

TEST_F(Policies, TheMergeDocumentIsMadeOnceAndNeverChanged) {
  Plt::table.add({.politica = "C",
                  .tipo = "Documento",
                  .pthdoc = ".\\",
                  .int_word = 1,
                  .doc_modelo = "CARTA",
                  .tipdcm = "Individual"});
  Plx::table.add({.politica = "C", .cns = 1, .nom_campo = "AÑO", .relacion = "archivo", .campo_rel = "F_INGRESO"});
  Plx::table.add({.politica = "C", .cns = 2, .nom_campo = "FIJO", .val_a = "{a\tb}"});
  EXPECT_THAT(play("call vask:BrwPLT\npress Combinacion"), HasSubstr("\\CARTA.DOC\n"));
  // Ñ is D1 in Windows-1252, which RTF writes as \'d1; the O after it is the next letter of AÑO.
  EXPECT_THAT(text_of("CARTA.DOC"), HasSubstr("{F_INGRESO}\\cell\n\\pard\\intbl{&A\\'d1O&}\\cell\n\\row"));
  // Braces group text in RTF, so those of the value are escaped, and its tab becomes a blank.
  EXPECT_THAT(text_of("CARTA.DOC"), HasSubstr("{\\{a b\\}}\\cell"));

  put_file("CARTA.DOC", "del usuario");
  EXPECT_THAT(play("call vask:BrwPLT\npress Combinacion\nanswer no"), Not(HasSubstr("~1")));
  EXPECT_THAT(play("call vask:BrwPLT\npress Combinacion\nanswer ok"), HasSubstr("\\CARTA~1.DOC\n"));
  EXPECT_EQ(text_of("CARTA.DOC"), "del usuario");
  // The path told ends in CARTA~1.DOC, but no file of that name may be left beside the user's.
  EXPECT_FALSE(file_exists("CARTA~1.DOC"));

  // Two folders have the name documentos. From trabajo, "..\documentos\" must lead to the outer
  // one; a path that lost its ".." would put the document in trabajo/documentos, and the check
  // would fail.
  put_file("documentos/LEAME.TXT", "");
  put_file("trabajo/documentos/LEAME.TXT", "");
  std::filesystem::current_path("trabajo");
  run_sql("UPDATE PLT SET PTHDOC = ?", {"..\\documentos\\"});
  play("call vask:BrwPLT\npress Combinacion");
  EXPECT_TRUE(file_exists("../documentos/CARTA.DOC"));

  run_sql("UPDATE PLT SET DOC_MODELO = '..\\X'");
  EXPECT_THAT(play("call vask:BrwPLT\npress Combinacion"), HasSubstr("no sirve como nombre"));
}

TEST_F(Policies, TheExportHasEveryRowEscapedForItsFormat) {
  std::vector<Plt> many(250, {.tipo = "Relacion"});
  // Codes run from 1000 to 1249, so the last row, which gets the hard characters below, is 1249;
  // finding it shows that the export went on to the end.
  for (int number = 1000; Plt & policy : many) policy.politica = concat(number++);
  many.back().descripcion = "=1+<ñ>&\"{";
  Plt::table.add_all(many);
  struct Case {
    const char* format;
    const char* file;
    const char* has;
  };
  // All but the workbook are checked for the last row's text as the format needs it. CSV doubles
  // the quote and puts ' before a leading =, so that a spreadsheet doesn't take it for a formula;
  // HTML and XML use numeric references, 241 for ñ; RTF escapes the brace. A workbook is a zip,
  // whose contents are usually compressed, so only the name of a part is looked for.
  const Case cases[] = {
      {"ASCII", "vask_BrwPLT.csv", "\"1249\";\"'=1+<ñ>&\"\"{\";\"Relacion\"\n"},
      {"HTML", "vask_BrwPLT.html", "<td>=1+&#60;&#241;&#62;&#38;&#34;{</td>"},
      {"XML", "vask_BrwPLT.xml", "n\">=1+&#60;&#241;&#62;&#38;&#34;{</campo>"},
      {"Word", "vask_BrwPLT.rtf", "{=1+<\\'f1>&\"\\{}\\cell"},
      {"Excel", "vask_BrwPLT.xlsx", "xl/sharedStrings.xml"},
  };
  for (const Case& c : cases) {
    const std::string script =
        concat("call vask:BrwPLT\npress Exportar\ntype ?Formato ", c.format, "\npress Aceptar\n");
    EXPECT_THAT(play(script), HasSubstr(concat(c.file, "\nreturn")));
    EXPECT_THAT(text_of(c.file), HasSubstr(c.has));
    // The second export finds a file of that name, and a "no" must leave it as it was.
    put_file(c.file, "mío");
    play(script + "answer no");
    EXPECT_EQ(text_of(c.file), "mío");
  }
  EXPECT_THAT(play("call vask:BrwPLT\npress Exportar\ntype ?Formato Impresora\npress Aceptar\nshow"),
              HasSubstr("1000                 Relacion"));
}

TEST_F(Policies, AnAsciiExportSaysWhichRowsLostLetters) {
  // ñ and € exist in Windows-1252, Ω and ✓ don't, so row 1 stays whole and rows 2 and 3 each lose
  // a letter.
  Plt::table.add_all(std::vector<Plt>{{.politica = "A", .descripcion = "Año"},
                                      {.politica = "B", .descripcion = "Ωmega"},
                                      {.politica = "C", .descripcion = "€ y ✓"}});
  EXPECT_THAT(play("call vask:BrwPLT\npress Exportar\ntype ?Formato ASCII\npress Aceptar"),
              HasSubstr("message Exportar: Las filas 2, 3 tienen letras que no existen en Windows-1252 y quedaron como "
                        "? en|"));
  EXPECT_THAT(text_of("vask_BrwPLT.csv"), HasSubstr("\"?mega\""));
}

TEST_F(Policies, TheInstructionEditorSaysWhereItsHeadingIsCut) {
  Plt::table.add({.politica = "LARGA", .descripcion = "Una descripción bastante más larga que treinta"});
  // The heading keeps 28 characters and the mark; the blank that followed "más" isn't kept before
  // it.
  EXPECT_THAT(play("call vask:BrwPLT\npress ?Button11\nshow"), HasSubstr("= Una descripción bastante más…\n"));
}

TEST_F(Policies, TheExportCarriesTheColumnsThatTheListShows) {
  Plt::table.add_all(
      std::vector<Plt>{{.politica = "CARTA",
                        .usermdl = "MODELO",
                        .tipo = "Documento",
                        .pthdoc = "C:\\",
                        .primario = "EMP",
                        .int_word = 1,
                        .tipdcm = "Individual"},
                       {.politica = "ENTRA", .usermdl = "MODELO", .tipo = "Importacion", .primario = "NOV"},
                       {.politica = "TOPES", .usermdl = "MODELO", .tipo = "Restriccion", .primario = "EMP"},
                       {.politica = "PRIMA", .usermdl = "MODELO", .tipo = "Politica"}});
  const std::pair<const char*, const char*> cases[] = {
      {"CARTA",
       "\"Política\";\"Descripción\";\"Tipo\";\"Archivo Primario\";\"Interface Word\";\"Tipo de Documento\";"
       "\"Ubicación\"\n\"CARTA\";\"\";\"Documento\";\"EMP\";\"1\";\"Individual\";\"C:\\\"\n"},
      {"ENTRA",
       "\"Tipo\";\"ECNOEXPORT\";\"Archivo Primario\";\"Programa Ejecutable\";\"Instrucción\";\"Interface Word\"\n"},
      {"TOPES", "\"Tipo\";\"Archivo Primario\"\n"},
      {"PRIMA",
       "\"Tipo\";\"ECNOEXPORT\";\"Programa Ejecutable\";\"Instrucción\";\"Archivo Primario\";\"Interface Word\";"
       "\"Compila\";\"Ubicación\";\"Tipo de Documento\"\n"},
  };
  for (const auto& [policy, titles] : cases) {
    // The export asks before it writes over a file, and this script has no answer ready.
    std::filesystem::remove("vask_BrwPLT.csv");
    const std::string told = play(
        concat("call vask:BrwPLT\nrow ?Browse:1 ", policy, "\npress Exportar\ntype ?Formato ASCII\npress Aceptar"));
    EXPECT_THAT(told, Not(HasSubstr("failed"))) << told;
    EXPECT_THAT(text_of("vask_BrwPLT.csv"), HasSubstr(titles)) << policy;
  }
}

}  // namespace
}  // namespace quor
