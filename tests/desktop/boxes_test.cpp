#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "desktop/hand.h"
#include "frame/procedures.h"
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

// A run that ends in a box shows it over the window as the run left it, not as the window was last repainted.
TEST_F(Boxes, OpenOverTheWindowAsItIsNow) {
  put_program_on_path("DoctoText.exe", "exit 1");
  for (const char letter : std::string_view("abcdefgh")) put_file(concat("Doctos/", letter, ".rtf"), "{\\rtf1 x}");
  std::string status;
  answer_ = [&] {
    if (boxes_.size() == 1) status = widget<QLabel>("?LOC:DESPROCESO").text().toStdString();
    return QMessageBox::Ok;
  };
  start([] { Quor::WinConversion("ConversionDoc"); });
  click("?Button6");
  settle();
  ASSERT_THAT(boxes_, testing::Contains("ConVersion No realizada "));
  EXPECT_THAT(status, testing::HasSubstr("Procesando h.rtf Procesados 8 de 8"));
}

}  // namespace
}  // namespace quor
