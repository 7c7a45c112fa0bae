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

TEST_F(Editor, ShowsALoneCrAsALineBreak) {
  edit("  A = 1\r  B = 2", [this] {
    EXPECT_EQ(widget<QPlainTextEdit>("?PLT:INSTRUCCION").blockCount(), 2);
    strike(Qt::CTRL | Qt::Key_End);
    type("0");
  });
  EXPECT_EQ(stored(), "  A = 1\r\n  B = 20");
}

}  // namespace
}  // namespace quor
