/*
 * Plays the word import as a scripted session and compares the transcript, the rows of DKCT and
 * the report in RRU.TXT with what is expected. Each test writes lista.txt and any rows it needs
 * first, because the script does no more than open the window, press the button and give the
 * answers.
 */
#include "catalogue/words.h"

#include <filesystem>

#include "frame/globals.h"
#include "support/workspace.h"

namespace quor {
namespace {

class WordList : public Workspace {
 protected:
  WordList() {
    glo.tipopalabra = "C";
    inputfilename = "lista.txt";
  }

  std::string import(std::string_view answer = {}) {
    return play(concat("call Quor:ImpDKCT\npress Importar\n", answer));
  }
  static std::string words() { return query("SELECT PALABRA, TIPO FROM DKCT ORDER BY PALABRA"); }
};

TEST_F(WordList, LosesNoWordOfALongOrOddLine) {
  std::string line = "a) uno, b (dos, d'Or";
  // The line holds 20,003 words: uno, dos and d'Or, then w0 to w19999. The row of type P stays out
  // of the count.
  for (int number = 0; number < 20'000; ++number) line += concat(", w", number);
  put_file("lista.txt", line);
  run_sql("INSERT INTO DKCT (PALABRA, TIPO) VALUES ('otra', 'P')");

  EXPECT_EQ(import(), "window Importacion de Conector\nreturn Quor:ImpDKCT cancelled\n");
  EXPECT_EQ(query("SELECT COUNT(*) FROM DKCT WHERE TIPO = 'C' AND CNSDKCT = 0 AND EXPLICACION = PALABRA"), "20003");
  EXPECT_EQ(text_of("RRU.TXT"), "");
}

TEST_F(WordList, ALoneCarriageReturnEndsALine) {
  put_file("lista.txt", "con\rsin\r\nde\r");
  import();
  EXPECT_EQ(words(), "con|C\nde|C\nsin|C");
}

TEST_F(WordList, AFileThatCantBeReadIsToldSo) {
  put_file("lista.txt", "con\r\n");
  std::filesystem::permissions("lista.txt", std::filesystem::perms::none);
  const BoundByModes as_any_account;
  EXPECT_THAT(import(), testing::HasSubstr("Acceso denegado: lista.txt"));
  EXPECT_EQ(words(), "");
}

TEST_F(WordList, ReadsUnicodeAndRefusesWhatIsNoTextBeforeAnyWordGoes) {
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    std::string after;
    std::string told;
  };
  const std::string kept = "vieja|C";
  const std::string refused = "lista.txt no es un texto que se pueda leer|No se cambió nada";
  // The s suffix keeps the zero bytes, the first of which would otherwise end the string. UTF-16
  // is read in either byte order when it opens with its mark, and refused without one. The \x7F
  // stands apart from ELF because E is a hexadecimal digit and would join the escape.
  const Case cases[] = {
      {"\xFF\xFEu\0n\0o\0,\0 \0d\0\xF3\0s\0\r\0\n\0t\0r\0e\0s\0"s, "dós|C\ntres|C\nuno|C", "return"},
      {"\xFE\xFF\0u\0n\0o"s, "uno|C", "return"},
      {"", kept, "shell RRU.TXT"},
      {"\x7F"
       "ELF\x02\x01\0\0,\xFF"s,
       kept, refused},
      {"u\0n\0o\0"s, kept, refused},
  };
  for (const auto& [bytes, after, told] : cases) {
    run_sql("DELETE FROM DKCT");
    run_sql("INSERT INTO DKCT (PALABRA, TIPO) VALUES ('vieja', 'C')");
    put_file("lista.txt", bytes);
    EXPECT_THAT(import("answer ok"), testing::HasSubstr(told)) << after;
    EXPECT_EQ(words(), after);
  }
  EXPECT_THAT(text_of("RRU.TXT"), testing::EndsWith("\n Ninguna palabra creada: quedan las de antes\n"));
}

TEST_F(WordList, LogsARefusedWordAndGoesOn) {
  // The index makes the second con fail to go in, and the y after it must still arrive.
  run_sql("CREATE UNIQUE INDEX UNA_VEZ ON DKCT (PALABRA)");
  put_file("lista.txt", "con, de, con, y");

  EXPECT_THAT(import(), testing::HasSubstr("shell RRU.TXT"));
  EXPECT_THAT(text_of("RRU.TXT"), testing::HasSubstr(" Palabra No creada  con : "));
  EXPECT_EQ(words(), "con|C\nde|C\ny|C");
}

TEST_F(WordList, ImportsWholeOrNotAtAllAndTellsOfAFailure) {
  const std::string before = "con|C\notra|P";
  const std::pair<std::string, std::string> outcomes[] = {
      {"answer ok", "de|C\notra|P\ny|C"},
      {"answer yes", "con|C\nde|C\notra|P\ny|C"},
  };
  put_file("lista.txt", "de, y");
  for (const auto& [answer, after] : outcomes) {
    // Fails the first operation, then the second and so on, until a run ends without striking its
    // fault. The check after the loop is made on what that undisturbed run left.
    for (int nth = 1;; ++nth) {
      run_sql("DELETE FROM DKCT");
      run_sql("INSERT INTO DKCT (PALABRA, TIPO) VALUES ('con', 'C'), ('otra', 'P')");
      std::string transcript;
      {
        const Fault fault = fail_operation(nth);
        transcript = import(answer + "\nanswer continue");
        if (!fault.struck()) break;
      }
      // A run may get past its fault and still import everything. Otherwise the old rows must all
      // be there and the transcript must tell of the failure.
      if (words() == after) continue;
      EXPECT_EQ(words(), before) << nth << '\n' << transcript;
      EXPECT_THAT(transcript, testing::ContainsRegex("injected fault|Error de (lectura|escritura)")) << nth;
    }
    EXPECT_EQ(words(), after);
  }
}

}  // namespace
}  // namespace quor
