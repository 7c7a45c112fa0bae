#include "catalogue/words.h"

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
  for (int number = 0; number < 20'000; ++number) line += concat(", w", number);
  put_file("lista.txt", line);
  run_sql("INSERT INTO DKCT (PALABRA, TIPO) VALUES ('otra', 'P')");

  EXPECT_EQ(import(), "window Importacion de Conector\nreturn Quor:ImpDKCT cancelled\n");
  EXPECT_EQ(query("SELECT COUNT(*) FROM DKCT WHERE TIPO = 'C' AND CNSDKCT = 0 AND EXPLICACION = PALABRA"), "20003");
  EXPECT_EQ(text_of("RRU.TXT"), "");
}

TEST_F(WordList, LogsARefusedWordAndGoesOn) {
  run_sql("CREATE UNIQUE INDEX UNA_VEZ ON DKCT (PALABRA)");
  put_file("lista.txt", "con, de, con, y");

  EXPECT_THAT(import(), testing::HasSubstr("shell RRU.TXT"));
  EXPECT_THAT(text_of("RRU.TXT"), testing::HasSubstr(" Palabra No creada  con : "));
  EXPECT_EQ(words(), "con|C\nde|C\ny|C");
}

TEST_F(WordList, ReplacesItsKindWholeOrNotAtAll) {
  put_file("lista.txt", "de, y");
  for (int nth = 1, struck = 1; struck != 0; ++nth) {
    run_sql("DELETE FROM DKCT");
    run_sql("INSERT INTO DKCT (PALABRA, TIPO) VALUES ('con', 'C'), ('otra', 'P')");
    {
      const Fault fault = fail_operation(nth);
      import("answer ok");
      struck = int{fault.struck()};
    }
    if (struck == 0 || words() != "con|C\notra|P") {
      EXPECT_EQ(words(), "de|C\notra|P\ny|C") << nth;
    }
  }
}

}  // namespace
}  // namespace quor
