#include <QApplication>
#include <QPushButton>

#include "desktop/hand.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

using Boxes = Hand;

// Enter gives the default button.
TEST_F(Boxes, EnterKeepsAFileThatIsThere) {
  std::atomic<bool> replaces = true;
  answer_ = [] {
    const auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box->standardButton(box->defaultButton());
  };
  start([&] { replaces = confirms_replacing("Reporte.syt", "Imprimir"); });
  settle();
  EXPECT_THAT(boxes_, testing::ElementsAre("El archivo ya existe|Reporte.syt|¿Lo reemplaza?"));
  EXPECT_FALSE(replaces);
}

}  // namespace
}  // namespace quor
