#include "desktop/desktop.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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

  EXPECT_EQ(note.code, "más largo que cinc");
  EXPECT_EQ(note.remark, "ab\r\ncdfin");
}

}  // namespace
}  // namespace quor
