#include <QPlainTextEdit>

#include "desktop/hand.h"
#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"
#include "platform/ui/request.h"

namespace quor {
namespace {

// The instruction editor, on a program that came from elsewhere.
class Editor : public Hand {
 protected:
  void edit(const std::string& program, const std::function<void()>& keys) {
    query("INSERT INTO PLT (POLITICA, DESCRIPCION, TIPO) VALUES ('LARGO', 'Largo', 'Politica')");
    run_sql("UPDATE PLT SET INSTRUCCION = ? WHERE POLITICA = 'LARGO'", {program});
    start([] {
      plt = *Plt::table.find(Plt::pltllave, {"LARGO"});
      call_with(Request::change, vask::FrmPLTf);
    });
    click("?PLT:INSTRUCCION");
    keys();
    click("?OK");
    settle();
    EXPECT_THAT(boxes_, testing::IsEmpty());
  }

  static std::string stored() { return query("SELECT INSTRUCCION FROM PLT WHERE POLITICA = 'LARGO'"); }
};

std::string program_of(std::size_t lines, std::string_view line) {
  std::string program;
  for (std::size_t at = 0; at < lines; ++at) program += concat(line, at + 1 < lines ? "\r\n" : "");
  return program;
}

TEST_F(Editor, HoldsALongProgramWholeAndLetsItShrink) {
  const std::string program = program_of(1000, "  Xy = 1234") + "\r\n  Z = 1234567";
  ASSERT_EQ(length(program), 13'013u);
  edit(program, [this] {
    strike(Qt::CTRL | Qt::Key_End);
    strike(Qt::Key_Backspace);
    type("xy");  // room for what it had, and no more
  });
  const std::string after = stored();
  EXPECT_EQ(after.size(), program.size());
  EXPECT_TRUE(after == program.substr(0, program.size() - 1) + "x");
}

TEST_F(Editor, HoldsALongProgramOfAccentedLettersWhole) {
  std::string program;
  for (int at = 0; at < 15'000; ++at) program += "é";
  edit(program, [this] {
    strike(Qt::CTRL | Qt::Key_End);
    strike(Qt::Key_Backspace);
  });
  const std::string after = stored();
  EXPECT_EQ(length(after), 14'999u);
  EXPECT_TRUE(program.starts_with(after));
}

// Each line keeps its own end, whatever the others have; one typed ends as the record's do.
TEST_F(Editor, ChangesOnlyTheLineEndsThatTheUserChanged) {
  edit("  A = 1\r  B = 2\n  C = 3\r\n  D = 4\r", [this] {
    EXPECT_EQ(widget<QPlainTextEdit>("?PLT:INSTRUCCION").blockCount(), 5);
    strike(Qt::CTRL | Qt::Key_Home);
    strike(Qt::Key_Down);
    strike(Qt::Key_End);
    type("0");
    strike(Qt::Key_Return);
    type("  E = 5");
  });
  EXPECT_EQ(stored(), "  A = 1\r  B = 20\r\n  E = 5\n  C = 3\r\n  D = 4\r");

  query("DELETE FROM PLT");
  edit("  A = 1\r  B = 2", [this] {
    strike(Qt::CTRL | Qt::Key_Home);
    strike(Qt::Key_End);
    strike(Qt::Key_Delete);  // the line end goes, and comes back as it was
    strike(Qt::CTRL | Qt::Key_Z);
    strike(Qt::CTRL | Qt::Key_End);
    type("0");
  });
  EXPECT_EQ(stored(), "  A = 1\r  B = 20");
}

// At its limit a key is refused before it goes in, so that undoing takes back only what went in.
TEST_F(Editor, RefusesAKeyAtTheLimitAndUndoesNothingElse) {
  const std::string line = "  X = 1\t! tab";
  for (const std::size_t size : {11'999u, 12'000u, 12'001u}) {
    std::string program = program_of(1 + size / (line.size() + 2), line);
    program.resize(size - 1);
    program += 'b';
    edit(program, [this] {
      strike(Qt::CTRL | Qt::Key_Home);
      strike(Qt::Key_End);
      type("QR");
      strike(Qt::CTRL | Qt::Key_Z);
    });
    EXPECT_TRUE(stored() == program) << size;
    query("DELETE FROM PLT");
  }
}

// What the record holds is the measure: a program of lone CRs has the room that its characters leave.
TEST_F(Editor, CountsALoneCrAsOneCharacter) {
  const std::string program = program_of(500, "  Xyz = 1234567890").substr(0, 11'998);
  std::string lone = replace_all(program, "\r\n", "\r");
  lone.resize(11'998, 'c');
  edit(lone, [this] {
    strike(Qt::CTRL | Qt::Key_End);
    type("12345");
  });
  EXPECT_TRUE(stored() == lone + "12") << length(stored());
}

}  // namespace
}  // namespace quor
