/*
 * Starts a run over 40,000 policies with hurried clicks, follows it through the progress bar, and
 * cancels it twice: Esc is taken back at the question and the run goes on, then the button is
 * confirmed and it stops.
 */
#include <QPointer>
#include <QProgressBar>

#include "desktop/hand.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

using testing::Contains;

// So many programs that only a cancel ends the run while the test looks on.
class Progress : public Hand {
 protected:
  Progress() {
    put_file("dll/x", "");
    put_file("gen.mdl", "*SUBMODULO*\n@INSTRUCCION@\n*PrgMulFnc*\n*PrjMulFnc32*\n*ExpMulFnc32*\n*StdMulFnc*\n");
    query("INSERT INTO VSY (MDLGEN) VALUES ('gen')");
    query(R"(WITH RECURSIVE n(i) AS (SELECT 10000 UNION ALL SELECT i + 1 FROM n WHERE i < 49999)
             INSERT INTO PLT (POLITICA, TIPO, INSTRUCCION) SELECT CAST(i AS TEXT), 'Politica', ' CODE x' FROM n)");
  }

  // Near the corner, as the middle of a wide check can lie beyond its caption.
  void tick(std::string_view check) { click(widget(check).mapToGlobal(QPoint(5, 5))); }
};

TEST_F(Progress, OneWindowServesTheRunAndHearsBothWaysToCancel) {
  start(VAsk::WdwPry);
  tick("?GLO:PRCGLB");
  tick("?GLO:MULTITASK");
  const auto& policies_read = widget<QProgressBar>("?GLO:REGPRY");
  // The box being answered is already in `boxes_`, so a size of 1 means the first one.
  answer_ = [this] { return boxes_.size() == 1 ? QMessageBox::Ok : QMessageBox::Ignore; };
  hurry([&] { click("?OkButton"); });
  until([&] { return policies_read.value() >= 1; });
  const QPointer<QWidget> progress = &window();
  ASSERT_EQ(progress->windowTitle(), "Progreso...");

  const auto asked = [this] { return std::ranges::count(boxes_, "Desea Cancelar El proceso ?"); };
  answer_ = [&] { return asked() == 1 ? QMessageBox::Cancel : QMessageBox::Yes; };
  hurry([&] { strike(Qt::Key_Escape); });
  until([&] { return asked() == 1; });
  // `then` is read when the condition is built, so the bar has to pass it, which shows that the
  // run went on.
  until([&, then = policies_read.value()] { return policies_read.value() > then; });
  ASSERT_EQ(progress, &window());

  hurry([&] { click("?PROGRESS:CANCEL"); });
  settle();
  EXPECT_THAT(boxes_, Contains("Procedimiento Cancelado"));
  // 49999 is the last policy, so its file would exist had the run reached the end.
  EXPECT_FALSE(file_exists("dll\\49999.Clw"));
  EXPECT_EQ(widget<QLabel>("?GLO:STRING").text(), "");
}

}  // namespace
}  // namespace quor
