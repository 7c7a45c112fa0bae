/*
 * Sends reports to their destinations and checks which files are made, replaced, kept or removed.
 * Some tests hand a Printout straight to copy_pages, which writes numbered page copies and a list
 * that later runs consult to tell their own files from the user's. The others play a script that
 * opens Quor:RptWRK, picks a destination and answers what is asked, then look at the transcript
 * and the folder. The chosen output lives in qyv, which the tests share with the report.
 */
#include "frame/report_files.h"
#include "platform/suite/host_values.h"
#include "platform/system/documents/metafile.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::AnyOf;
using testing::HasSubstr;
using testing::StartsWith;

class Reports : public Workspace {
 protected:
  // A test may change the output settings, as the font test does, so each one starts from the
  // defaults. The single row makes a report of one page.
  Reports() {
    qyv.output = OutputSettings{};
    run_sql("INSERT INTO WRK (CNS, NOMBRE) VALUES ('1', 'Año')");
  }

  // The answer is pasted in front of the last step, so it has to end with its own line break, as
  // "answer ok\n" does.
  static std::string script_for(std::string_view destination, std::string_view answer = "") {
    return concat("call Quor:RptWRK\ntype ?QYV:DESTINO ", destination, "\npress Aceptar\n", answer,
                  "press Continuar\n");
  }
};

TEST_F(Reports, CopiesSkipEmptyPagesAndTheirNumbersGrowWider) {
  Printout printout("Muchas");
  while (printout.pages() < 1002) printout.add({});
  // An empty page file and a missing one are both passed over, without an error and without a gap
  // in the numbers.
  write_file(printout.file_of(2), "");
  remove_file(printout.file_of(3));

  const auto lines = read_lines(copy_pages(printout, "p", "#").value()).value();
  // 1002 pages less the two passed over make 1000 names, and the "#" line at the head makes 1001.
  ASSERT_EQ(lines.size(), 1001);
  EXPECT_EQ(lines[2], "p002.wmf");
  // Numbers are padded to three digits and take a fourth from 1000 on.
  EXPECT_EQ(lines.back(), "p1000.wmf");
  EXPECT_EQ(list_folder("p*.wmf").size(), 1000);
}

// The user agreed to replace the first and the list; a copy that the earlier list names is the module's.
TEST_F(Reports, OnlyTheCopiesThatAnEarlierRunMadeAreReplaced) {
  Printout printout("Dos");
  printout.add({});
  printout.add({});
  put_file("p002.wmf", "del usuario");
  EXPECT_THROW(copy_pages(printout, "p", "#"), FileError);
  EXPECT_EQ(text_of("p002.wmf"), "del usuario");
  // The one file left is the user's: the refused run left neither a first page nor a list behind.
  EXPECT_THAT(list_folder("p*"), testing::SizeIs(1));

  remove_file("p002.wmf");
  copy_pages(printout, "p", "#");
  // Now p001.wmf and p002.wmf are there again, but the list from the run before names them, so
  // they are replaced instead of refused.
  copy_pages(printout, "p", "#");
  EXPECT_NE(text_of("p002.wmf"), "del usuario");
}

// The list of a run of that many pages to "p".
std::optional<std::string> copy_pages_of(int pages) {
  Printout printout("Paginas");
  while (printout.pages() < pages) printout.add({});
  return copy_pages(printout, "p", "#");
}

// Whatever ran before to the base name, its pages are replaced, and those past the new last go; another's file stays.
TEST_F(Reports, TheCopiesAreOneRunsWhateverRanBefore) {
  // Neither name is one that a copy gets, since page 9 would be p009.wmf. Both files therefore add
  // two to the counts below.
  put_file("p9.wmf", "del usuario");
  put_file("p0009.wmf", "del usuario");
  copy_pages_of(5);
  copy_pages_of(3);
  // Three pages and the user's two files; the fourth and fifth pages of the run before are gone.
  EXPECT_EQ(list_folder("p*.wmf").size(), 5);
  EXPECT_FALSE(file_exists("p004.wmf"));
  ASSERT_TRUE(copy_pages_of(6));
  EXPECT_EQ(read_lines("p.wsy").value().size(), 7);
  EXPECT_EQ(list_folder("p*.wmf").size(), 8);

  // A run that died before its list took its place left pages that its record names.
  write_file("p.wsy", "#\r\np001.wmf\r\n");
  // The list names p001.wmf alone while p002.wmf to p006.wmf are there too, so this run can
  // replace them only by knowing them from somewhere other than the list.
  copy_pages_of(7);
  copy_pages_of(2);
  EXPECT_EQ(list_folder("p*.wmf").size(), 4);
  EXPECT_EQ(text_of("p9.wmf"), "del usuario");
  EXPECT_EQ(text_of("p0009.wmf"), "del usuario");

  // A list names nothing but the pages of its base.
  put_file("otro.wmf", "del usuario");
  put_file("p002.txt", "del usuario");
  // Of these names, otro.wmf lacks the base and p002.txt the extension, so a run of one page
  // removes p002.wmf and leaves those two.
  write_file("p.wsy", "#\r\np001.wmf\r\np002.wmf\r\notro.wmf\r\np002.txt\r\n");
  copy_pages_of(1);
  EXPECT_EQ(text_of("otro.wmf"), "del usuario");
  EXPECT_EQ(text_of("p002.txt"), "del usuario");
  EXPECT_FALSE(file_exists("p002.wmf"));
}

// Nor is a stopped run's list mailed.
TEST_F(Reports, AStoppedRunLeavesTheEarlierFilesAndMakesNone) {
  // With the fixture's row this makes 199, so that the run is still going when Cancel is pressed.
  for (int row = 2; row < 200; ++row) run_sql(concat("INSERT INTO WRK (CNS, NOMBRE) VALUES ('", row, "', 'Año')"));
  for (const auto& [destination, file] :
       {std::pair("Archivo", "Reporte.syt"), {"MetaFile", "Reporte.wsy"}, {"Email", "Reporte.wsy"}}) {
    write_file(file, "antes");
    const std::string told = play(concat("call Quor:RptWRK\ntype ?QYV:DESTINO ", destination,
                                         "\npress Aceptar\nanswer ok\npress Continuar\npress ?Progress:Cancel\n"));
    EXPECT_THAT(told, HasSubstr("return Quor:RptWRK cancelled")) << destination;
    EXPECT_THAT(told, testing::Not(HasSubstr("shell "))) << destination;
    EXPECT_EQ(text_of(file), "antes") << destination;
    EXPECT_FALSE(file_exists("Reporte001.wmf")) << destination;
    remove_file(file);
  }
}

TEST_F(Reports, AFailureIsToldAndLeavesTheEarlierFile) {
  for (const auto& [destination, file] : {std::pair("Archivo", "Reporte.syt"), {"MetaFile", "Reporte.wsy"}}) {
    // Each round makes a later operation fail: the first, then the second, and so on. The loop
    // ends with the round whose fault was not struck, because the run then finished in fewer
    // operations.
    for (int nth = 1;; ++nth) {
      write_file(file, "antes");
      const Fault fault = fail_operation(nth);
      const std::string transcript = play(script_for(destination, "answer ok\n"));
      if (!fault.struck()) {
        // A fault that isn't struck in the first round means that no operation was tried, and the
        // loop would have tested nothing.
        EXPECT_GT(nth, 1) << "the run wrote nothing";
        break;
      }
      EXPECT_THAT(transcript, AnyOf(HasSubstr("message Error"), HasSubstr("\nstop "))) << nth;
      // The file holds either the earlier text or the whole new one, since the failure may come
      // after the new file took its place. A part of the new text fails here.
      EXPECT_THAT(text_of(file), AnyOf("antes", "Año,,,\n", testing::EndsWith("\nReporte001.wmf\n"))) << nth;
      EXPECT_THAT(list_folder("*.tmp"), testing::IsEmpty()) << nth;
    }
  }
}

TEST_F(Reports, AFileThatIsThereIsReplacedOnlyWhenTheUserSaysSo) {
  for (const auto& [destination, file] :
       {std::pair("Disco", "Reporte"), {"Archivo", "Reporte.syt"}, {"MetaFile", "Reporte001.wmf"}}) {
    put_file(file, "antes");
    // For MetaFile the question names the first page and not the list. Answering no leaves the
    // output window open, so the script still has to cancel it.
    EXPECT_THAT(
        play(concat("call Quor:RptWRK\ntype ?QYV:DESTINO ", destination, "\npress Aceptar\nanswer no\npress Cancelar")),
        HasSubstr(concat("El archivo ya existe|", file, "|¿Lo reemplaza?")));
    EXPECT_EQ(text_of(file), "antes");
    const std::string told = play(script_for(destination, "answer ok\n") + "press Imprimir");
    // Only a Screen that paints writes the PDF.
    EXPECT_TRUE(text_of(file) != "antes" || contains(told, "print pages 1 to Reporte\n")) << destination;
  }
}

TEST_F(Reports, APdfNeverReplacesTheDatabase) {
  if (!file_exists("quor.db")) GTEST_SKIP() << "the database is on a server";
  // No answer is scripted, because the user is told of the refusal and not asked.
  EXPECT_THAT(play("call Quor:RptWRK\ntype ?QYV:DESTINO Disco\ntype ?QYV:TMPFILE quor.db\npress Aceptar\n"
                   "press Cancelar"),
              HasSubstr("No se puede reemplazar quor.db|El archivo está en uso"));
  EXPECT_EQ(query("SELECT NOMBRE FROM WRK"), "Año");
}

TEST_F(Reports, EveryPageIsCountedAndTakesTheChosenFont) {
  // The fixture resets the output settings but not this counter, so the test compares with the
  // value from before.
  const std::int64_t before = qyv.paginas;
  qyv.output = OutputSettings{.slcfont = true, .font = {"Courier New", 7, 0x800000, font_style::bold}};
  play(script_for("MetaFile"));
  EXPECT_EQ(qyv.paginas, before + 1);
  EXPECT_EQ(from_metafile(read_file("Reporte001.wmf").value())->font, qyv.output.get().font);
}

TEST_F(Reports, TheHostWritesARealPdfWithoutWidgets) {
  put_file("script",
           "sql INSERT INTO VRF (ARCHIVO) VALUES ('EMP')\n"
           "call Vask:Rptstruc\ntype ?QYV:DESTINO Disco\npress Aceptar\npress Imprimir\n");
  // The host runs as a process of its own and shares just the folder and the database with the
  // test, hence the URL and the script file.
  const Program host{.arguments = {QUOR_BUILD_DIR "/quor-host", "--db", scratch_.database_url(), "--script", "script"}};
  EXPECT_EQ(run_program(host, std::chrono::minutes(1)), 0);
  // A missing file becomes an empty text, which fails the match.
  EXPECT_THAT(read_file("Reporte").value_or(""), StartsWith("%PDF-"));
}

}  // namespace
}  // namespace quor
