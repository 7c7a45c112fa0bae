/*
 * Drives entries, spin boxes, checks and growing windows with real key and mouse events, then
 * looks at the bound fields, the message boxes and the window's place on the screen. The windows
 * are members of small base structs, so that they outlive the hand that plays the user. Their
 * layouts show extra lines while a bound flag is set, which is how a click on the check makes a
 * window grow.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>

#include "desktop/hand.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct Note : WindowManager {
  Window layout() override {
    const auto has_more = [this] { return more; };
    return {"Nota",
            {entry("Código :", {"LOC:CODE", code}, "@s5"), text_box("Texto :", {"LOC:TEXT", remark}, "@s5"),
             entry("Longitud :", {"LOC:SIZE", size}, "@n5"), spin("Página :", {"LOC:PAGE", page}, 1, 9),
             check("Más", {"LOC:MORE", more}), stack(std::vector(8, label("más"))).shown_when(has_more),
             button("Aceptar", "?OK", [this] { close(Response::completed); })}};
  }

  std::string code = "un programa\r\nentero";
  std::string remark = "más ancho que su caja";
  std::int16_t size = 8;
  int page = 1;
  bool more = false;
};

// Built before the hand, which closes the window.
struct WithNote {
  Note note_;
};

class Entries : protected WithNote, public Hand {
 protected:
  Entries() {
    start([this] { note_.run(); });
  }

  void paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    strike(Qt::CTRL | Qt::Key_V);
  }
};

// Both values start longer than five characters, so the paste is refused. The backspace frees one
// place: A takes it and B is refused, leaving the length as it was less one, plus one.
TEST_F(Entries, NoEditCutsTheRestOfAValueWiderThanItsEntry) {
  for (const char* name : {"?LOC:CODE", "?LOC:TEXT"}) {
    click(name);
    strike(Qt::CTRL | Qt::Key_End);
    strike(Qt::Key_End);
    paste("xy");
    strike(Qt::Key_Backspace);
    type("AB");
  }
  click("?OK");
  EXPECT_EQ(note_.code, "un programa\r\nenterA");
  EXPECT_EQ(note_.remark, "más ancho que su cajA");
}

TEST_F(Entries, AWideTextThatCantGrowIsToldTheEntrysLimit) {
  click("?LOC:CODE");
  strike(Qt::Key_End);
  type("x");
  EXPECT_EQ(QToolTip::text().toStdString(), "No caben más de 5 caracteres: este texto ya tiene más, y no puede crecer");
}

TEST_F(Entries, ARefusedNumberVoidsTheClickThatLeftIt) {
  // The last one fits the five digits of the picture but not the 16-bit field, whose largest value
  // is 32767.
  for (const char* typed : {"12,50", "1o00", "99999"}) {
    click("?LOC:SIZE");
    strike(Qt::CTRL | Qt::Key_A);
    type(typed);
    click("?OK");
    ASSERT_FALSE(finished()) << typed;
    // The exchange empties the list, so that each round sees its own box alone.
    EXPECT_THAT(std::exchange(boxes_, {}), ElementsAre(StartsWith(concat("No se admite «", typed, "»"))));
    EXPECT_EQ(widget<QLineEdit>("?LOC:SIZE").text(), "8");
  }
}

TEST_F(Entries, AnArrowOfASpinBoxActsAtOnce) {
  click("?LOC:PAGE");
  strike(Qt::Key_Up);
  EXPECT_EQ(note_.page, 2);
}

TEST_F(Entries, AFormThatGrowsStaysOnTheScreen) {
  const QRect room = window().screen()->availableGeometry();
  // Puts the window against the bottom edge, so that the lines about to appear have no room below
  // it.
  window().move(room.left(), room.bottom() - window().frameGeometry().height());
  click(widget("?LOC:MORE").mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(note_.more);
  EXPECT_TRUE(room.contains(window().frameGeometry()));
}

// Taller than the screen once it shows more; a text box lets it grow as lists do.
struct Tall : WindowManager {
  Window layout() override {
    const auto has_more = [this] { return more; };
    std::vector<Control> controls = {check("Más", {"LOC:MORE", more}),
                                     stack(std::vector(lines, label("más"))).shown_when(has_more)};
    if (grows) controls.push_back(text_box("Texto :", {"LOC:TEXT", text}, "@s5"));
    controls.push_back(button("Aceptar", "?OK", [this] { close(Response::completed); }));
    return {"Alta", std::move(controls)};
  }

  std::size_t lines = 60;
  bool grows = false;
  bool more = false;
  std::string text;
};

// A base ahead of Hand is built before it and destroyed after it, so the window is still there
// while the hand closes it. The tests start it themselves, once they have set its fields.
struct WithTall {
  Tall tall_;
};

class TallWindows : protected WithTall, public testing::WithParamInterface<bool>, public Hand {
 protected:
  static QRect room() { return window().screen()->availableGeometry(); }
};

TEST_P(TallWindows, NoWindowOpensOrGrowsPastTheScreen) {
  tall_.grows = GetParam();
  // Without the text box the window opens with its 60 lines showing; with it, it opens short and
  // the click below makes it grow.
  tall_.more = !tall_.grows;
  start([this] { tall_.run(); });
  EXPECT_TRUE(room().contains(window().frameGeometry())) << "as it opens";
  if (!tall_.more) click(widget("?LOC:MORE").mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(tall_.more);
  EXPECT_TRUE(room().contains(window().frameGeometry())) << "once it shows more";
}

// Where the screen has room, what appears needs no scrolling, whether or not the window keeps the user's size.
TEST_P(TallWindows, WhatAppearsGetsRoomOnTheScreen) {
  tall_.grows = GetParam();
  tall_.lines = 12;
  start([this] { tall_.run(); });
  click(widget("?LOC:MORE").mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(tall_.more);
  const QWidget& accept = widget("?OK");
  // The visible region matches the whole button only when no part of it is scrolled out of sight.
  EXPECT_EQ(accept.visibleRegion().boundingRect(), accept.rect());
}

INSTANTIATE_TEST_SUITE_P(FormAndGrowing, TallWindows, testing::Bool());

}  // namespace
}  // namespace quor
