/*
 * Runs each window's procedure on a second thread while the test's own thread, which owns the
 * QApplication widgets, turns the event loop and plays the user. An atomic carries the end of the
 * procedure back, and the test keeps processing events until it sees it. The screen must be in use
 * before the procedure starts, since the window is shown through it.
 */
#include "desktop/desktop.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <thread>

#include "platform/ui/window_manager.h"

namespace quor {
namespace {

class Note : public WindowManager {
 public:
  std::string code = "más largo que cinco";
  std::string remark = "fin";

 private:
  Window layout() override {
    return {"Nota",
            {entry("Código :", {"LOC:CODE", code}, "@s5"), text_box("Texto :", {"LOC:TEXT", remark}, "@s9"),
             button("Aceptar", "?OK", [this] { close(Response::completed); })}};
  }
};

TEST(Desktop, AnotherThreadGetsItsWindowAndNoTextIsCutUnasked) {
  const Desktop desktop(std::abort);
  const auto user_screen = desktop.make_screen();
  use_screen(user_screen.get());

  Note note;
  std::atomic<Response> response = Response::none;
  // Declared after the note and the response, so that it is joined before either of them is
  // destroyed.
  const std::jthread procedure([&] { response = note.run(); });
  while (QApplication::activeWindow() == nullptr) QApplication::processEvents();

  QWidget* const window = QApplication::activeWindow();
  auto* const code = window->findChild<QLineEdit*>();
  code->end(false);
  code->insert("x");
  code->backspace();
  QApplication::clipboard()->setText("ab\ncdefg");
  window->findChild<QPlainTextEdit*>()->paste();
  window->findChild<QPushButton*>()->click();
  while (response == Response::none) QApplication::processEvents();

  // The x is refused because the text is already past its five characters, but the backspace still
  // takes the last letter.
  EXPECT_EQ(note.code, "más largo que cinc");
  // The limit of nine counts a line end as two characters: fin leaves room for six, so ab, CR, LF
  // and cd go in and efg is dropped.
  EXPECT_EQ(note.remark, "ab\r\ncdfin");
}

// As wide as five screens, and a few lines high.
class Wide : public WindowManager {
 private:
  Window layout() override {
    std::vector<Control> buttons;
    for (int number = 0; number < 40; ++number) buttons.push_back(button(concat("Botón ", number), "", [] {}));
    return {"Ancha", {row(buttons), label("Al pie"), button("Salir", "?Close", [this] { close(); })}};
  }
};

// The bar that scrolls it sideways takes room of its own, so that nothing lies under it.
TEST(Desktop, AWindowWiderThanTheScreenScrollsOnlySideways) {
  const Desktop desktop(std::abort);
  const auto user_screen = desktop.make_screen();
  use_screen(user_screen.get());

  std::atomic<bool> done = false;
  const std::jthread procedure([&] {
    Wide().run();
    done = true;
  });
  while (QApplication::activeWindow() == nullptr) QApplication::processEvents();
  // The window can be active before its layout has settled, and the scroll bars are judged only
  // after these extra turns.
  for (int turn = 0; turn < 10; ++turn) QApplication::processEvents();

  QWidget* const window = QApplication::activeWindow();
  const auto* const content = window->findChild<QScrollArea*>();
  EXPECT_TRUE(content->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(content->verticalScrollBar()->isVisible());
  // Looks for the text because the window has 41 buttons, and the wide row's come first in the
  // layout.
  for (auto* const button : window->findChildren<QPushButton*>()) {
    if (button->text() == "Salir") button->click();
  }
  while (!done) QApplication::processEvents();
}

}  // namespace
}  // namespace quor
