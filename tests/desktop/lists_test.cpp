/*
 * Works the policy browse and its selection form by mouse and keys, and checks which row ends up
 * highlighted, in view and acted on. The Lists fixture fills the tables first, a test then starts
 * the procedure on its own thread, and static helpers read the widgets of whichever window is on
 * top. Highlighting a policy that has fields shrinks the list and changes its columns, so a screen
 * point taken before a gesture may lie over another row after it. Several tests rest on that
 * shift.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeView>

#include "desktop/hand.h"
#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"
#include "platform/ui/request.h"

namespace quor {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// BASES, Q0001 to Q0500 and TARIF. Every seventh Q has a field, and other columns than the rest.
class Lists : public Hand {
 protected:
  Lists() {
    // Taking the text from its second character drops the 1 of 10000 + i: 7 gives 10007, then
    // Q0007. The zeros make text order the same as number order.
    query(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
             INSERT INTO PLT (POLITICA, DESCRIPCION, TIPO)
             SELECT 'Q' || substr(CAST(10000 + i AS TEXT), 2), 'Una más',
                    CASE WHEN i % 7 = 0 THEN 'Restriccion' ELSE 'Politica' END FROM n)");
    query("INSERT INTO PLT (POLITICA, DESCRIPCION, TIPO) VALUES ('BASES', 'Bases', 'Politica')");
    query("INSERT INTO PLT (POLITICA, DESCRIPCION, TIPO) VALUES ('TARIF', 'Tarifas', 'Politica')");
    query("INSERT INTO VSY (MDLGEN) VALUES ('Nomina')");
    query("INSERT INTO PLX (POLITICA, CNS, NOM_CAMPO) SELECT POLITICA, 1, 'EDAD' FROM PLT WHERE TIPO = 'Restriccion'");
  }

  // `chosen_` is written on the procedure's thread, so a test reads it only once finished() is
  // true.
  void start_selection() {
    start([this] {
      if (call_with(Request::select, Quor::SlcPLT)) chosen_ = clip(plt.politica);
    });
  }

  static QTreeView& policies() { return widget<QTreeView>("?Browse:1"); }
  static std::string locator() { return widget<QLineEdit>("?PLT:POLITICA").text().toStdString(); }

  static QPoint place_of(std::string_view code) {
    const QAbstractItemModel& rows = *policies().model();
    // match() compares beginnings by default and stops at the first hit, so a short code such as
    // Q03 would find Q0300.
    const QPoint at =
        policies().visualRect(rows.match(rows.index(0, 0), Qt::DisplayRole, qstring(code)).value(0)).center();
    if (!policies().viewport()->rect().contains(at)) throw std::logic_error(concat(code, " is out of view"));
    return policies().viewport()->mapToGlobal(at);
  }

  // The policy that the user sees highlighted, if any.
  static std::string highlighted() {
    // A selected row that is scrolled out of sight is passed over, so a comparison with a code
    // checks its visibility too.
    for (const QModelIndex& row : policies().selectionModel()->selectedRows()) {
      if (policies().viewport()->rect().contains(policies().visualRect(row).center()))
        return row.data().toString().toStdString();
    }
    return {};
  }

  // The lowest row in view that has fields, which will take its place.
  static std::string low_policy_with_fields() {
    const QModelIndex lowest = policies().indexAt({0, policies().viewport()->height() - 1});
    // Row 0 is BASES, so row n holds Qn. Row 30 gives 29 / 7 * 7 = 28, thus Q0028; taking 1 off
    // first leaves out the lowest row itself, of which only a part may show. The lowest row must
    // be 8 or more, or the result is Q0000.
    return "Q" + zero_padded((lowest.row() - 1) / 7 * 7, 4);
  }

  void type_in_locator(std::string_view text) {
    click("?PLT:POLITICA");
    strike(Qt::CTRL | Qt::Key_A);
    type(text);
  }

  void drag_scroll_bar(int pixels) {
    const QScrollBar& bar = *policies().verticalScrollBar();
    // Two widths in from the end lands on the slider rather than on an arrow, as long as the
    // slider rests at the end that the drag leaves.
    const int inside_an_end = 2 * bar.width();
    const QPoint slider =
        bar.mapToGlobal(QPoint(bar.width() / 2, pixels > 0 ? inside_an_end : bar.height() - inside_an_end));
    press(slider);
    move(slider + QPoint(0, pixels));
    release();
  }

  std::string chosen_;
};

TEST_F(Lists, AButtonActsOnTheHighlightedRowWhateverIsPendingInTheLocator) {
  start(vask::BrwPLT);
  type_in_locator("T");
  // A T taken from the locator would highlight TARIF; the check runs while the box is open.
  answer_ = [] {
    EXPECT_EQ(highlighted(), "BASES");
    return QMessageBox::Yes;
  };
  click("?Delete:3");
  EXPECT_THAT(boxes_, ElementsAre(EndsWith("|BASES - Bases")));
  EXPECT_EQ(query("SELECT POLITICA FROM PLT WHERE POLITICA NOT LIKE 'Q%'"), "TARIF");
}

TEST_F(Lists, TheRowInQuestionIsInViewAndHighlighted) {
  // The roads build on each other: the second and third need TARIF highlighted by the first, and
  // the answer No keeps the rows for the next. hurry() sends Delete without waiting for the list
  // to act on End or Home.
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"TARIF", [this] { hurry([this] { strike(Qt::Key_End), strike(Qt::Key_Delete); }); }},
      {"TARIF", [this] { policies().verticalScrollBar()->setValue(20), click("?Delete:3"); }},
      {"TARIF", [this] { click(place_of("TARIF"), Qt::ControlModifier), strike(Qt::Key_Delete); }},
      {"BASES", [this] { hurry([this] { strike(Qt::Key_Home), strike(Qt::Key_Up), strike(Qt::Key_Delete); }); }},
      {"Q0300", [this] { type_in_locator("Q03"), strike(Qt::Key_Tab), click("?Delete:3"); }},
  };
  std::string seen;
  answer_ = [&] {
    seen = highlighted();
    return QMessageBox::No;
  };
  start(vask::BrwPLT);
  for (const auto& [code, ask_to_delete] : roads) {
    boxes_.clear();
    ask_to_delete();
    settle();
    EXPECT_EQ(seen, code);
    EXPECT_THAT(boxes_, ElementsAre(HasSubstr(code)));
  }
}

TEST_F(Lists, AClickedRowStaysCurrentAndInViewWhileTheListShrinks) {
  start(vask::BrwPLT);
  const std::string code = low_policy_with_fields();
  const QPoint at = place_of(code);
  const int height = policies().height();
  press(at);
  ASSERT_LT(policies().height(), height);
  // The row may have moved under the held button, so this small move can pass over another row,
  // which must not take the highlight.
  move(at + QPoint(1, 2));
  release();
  EXPECT_EQ(highlighted(), code);
  EXPECT_EQ(locator(), code);
}

TEST_F(Lists, TheDownKeyNeverLeavesTheCurrentRowOutOfView) {
  start(vask::BrwPLT);
  // These 119 steps cross 17 policies with fields, from Q0007 to Q0119, where the list shrinks
  // under the current row.
  for (int row = 1; row < 120; ++row) {
    strike(Qt::Key_Down);
    ASSERT_EQ(highlighted(), "Q" + zero_padded(row, 4));
  }
}

TEST_F(Lists, AClickOnARowOverrulesWhatIsPendingInTheLocator) {
  start(vask::BrwPLT);
  type_in_locator("Q03");
  click(place_of("Q0005"));
  EXPECT_EQ(highlighted(), "Q0005");
  EXPECT_EQ(locator(), "Q0005");

  click(place_of("Q0007"));
  type_in_locator("T");
  // The other list takes the focus, and the pending T must not pull the highlight to TARIF.
  click("?List");
  EXPECT_EQ(highlighted(), "Q0007");
  EXPECT_EQ(widget<QTreeView>("?List").model()->rowCount(), 1);
}

TEST_F(Lists, ADoubleClickOpensARowThatChangesTheColumns) {
  start(vask::BrwPLT);
  double_click(place_of("Q0007"));
  EXPECT_NO_THROW(widget("?OK"));
  EXPECT_EQ(locator(), "Q0007");
}

TEST_F(Lists, ADoubleClickChoosesARowThatItsFirstClickMovesAway) {
  start_selection();
  const std::string code = low_policy_with_fields();
  double_click(place_of(code));
  ASSERT_TRUE(finished());
  EXPECT_EQ(chosen_, code);
}

TEST_F(Lists, LettersTypedInTheListGatherInItsLocator) {
  start_selection();
  type("q0129");
  strike(Qt::Key_Backspace);
  type("3");
  EXPECT_EQ(locator(), "q0123");
  strike(Qt::Key_Return);
  ASSERT_FALSE(finished());
  EXPECT_EQ(highlighted(), "Q0123");
  type("ta");
  EXPECT_EQ(highlighted(), "TARIF");
  // Up ends the gathered text, so b starts a new one instead of making tab.
  strike(Qt::Key_Up);
  type("b");
  EXPECT_EQ(highlighted(), "BASES");
}

TEST_F(Lists, AnAcceleratorOfTwoListsActsOnTheOneInUse) {
  // The forms that Alt+I and Alt+C open, by their titles and actions; then Alt+B asks about a row.
  const auto accelerators = [this] {
    std::vector<std::string> forms;
    for (const QKeyCombination key : {Qt::ALT | Qt::Key_I, Qt::ALT | Qt::Key_C}) {
      strike(key);
      const QLabel* const action = window().findChild<QStatusBar*>()->findChildren<QLabel*>().back();
      forms.push_back(concat(window().windowTitle().toStdString(), ": ", action->text().toStdString()));
      strike(Qt::Key_Escape);
    }
    strike(Qt::ALT | Qt::Key_B);
    return forms;
  };
  const auto policy_forms =
      ElementsAre("Registro de Politicas: Insertando Politicas", "Registro de Politicas: Cambiando Politicas");
  start(vask::BrwPLT);
  click(place_of("Q0007"));
  EXPECT_THAT(accelerators(), policy_forms);
  click("?List");
  EXPECT_THAT(accelerators(), ElementsAre("Registro de Restricciones: Insertando Campos de documentos",
                                          "Registro de Restricciones: Cambiando Campos de documentos"));
  click("?PLT:POLITICA");
  EXPECT_THAT(accelerators(), policy_forms);
  EXPECT_THAT(boxes_,
              ElementsAre(EndsWith("|Q0007 - Una más"), EndsWith("|Q0007 - 1 - EDAD"), EndsWith("|Q0007 - Una más")));
}

TEST_F(Lists, TheScrollBarDraggedToAnEndReachesThatEndOfTheTable) {
  start(vask::BrwPLT);
  drag_scroll_bar(policies().height());
  EXPECT_EQ(highlighted(), "TARIF");
  drag_scroll_bar(-policies().height());
  EXPECT_EQ(highlighted(), "BASES");
}

TEST_F(Lists, AColumnKeepsTheUsersWidthAmongOtherColumns) {
  start(vask::BrwPLT);
  const QHeaderView& header = *policies().header();
  const int width = header.sectionSize(1) + 60;
  // The last pixel of section 1, where a drag changes that section's width.
  const QPoint border = header.mapToGlobal(QPoint(header.sectionPosition(2) - 1, header.height() / 2));
  press(border);
  move(border + QPoint(60, 0));
  release();
  // Q0007 brings other columns and Q0001 the first ones back; the width must outlast both.
  for (const char* code : {"Q0007", "Q0001"}) {
    click(place_of(code));
    EXPECT_EQ(header.sectionSize(1), width) << code;
  }
}

}  // namespace
}  // namespace quor
