/*
 * Drops a row on an entry by sending Qt's drag events straight to the edit, with no pointer
 * involved, and checks that the whole row replaces the old value although it is longer than the
 * entry's limit.
 */
#include "desktop/dragging.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDropEvent>
#include <QTimer>

#include "desktop/desktop.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

class Target : public WindowManager {
 public:
  std::string name = "viejo";

 private:
  Window layout() override {
    return {"Destino", {entry("Nombre :", {"LOC:NAME", name}, "@s5").dragging("rows").on_accept([this] { close(); })}};
  }
};

void drop_on_the_entry(const std::string& row) {
  auto* const edit = QApplication::topLevelWidgets().front()->findChild<QLineEdit*>();
  const std::unique_ptr<QMimeData> data(dragged_row(Control{.drag_id = "rows"}, row));
  QDragEnterEvent arrival({}, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QDropEvent drop({}, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &arrival);
  QApplication::sendEvent(edit, &drop);
}

TEST(Dragging, ADroppedRowReplacesTheEntrysTextAndIsNotCut) {
  const Desktop desktop(std::abort);
  const auto user_screen = desktop.make_screen();
  use_screen(user_screen.get());

  Target target;
  // Queued before run(), which blocks this thread, and fired by the event loop inside it. The drop
  // accepts the entry, which closes the window and lets run() return. The row has nine characters
  // against a limit of five.
  QTimer::singleShot(0, [] { drop_on_the_entry("*IMPORTAR"); });
  target.run();
  EXPECT_EQ(target.name, "*IMPORTAR");
}

}  // namespace
}  // namespace quor
