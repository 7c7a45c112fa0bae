#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

// The writer alone removes or renames a file, after its own checks: not the user through a dialog, round it.
TEST_F(Boxes, AFileDialogRemovesAndRenamesNothing) {
  put_file("RRU.TXT", "registro");
  answer_ = [] { return QMessageBox::Yes; };
  bool tried = false;
  bool renames = true;
  QTimer hand;  // the dialog waits in a loop of its own
  QObject::connect(&hand, &QTimer::timeout, [&] {
    auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* const files = dialog->findChild<QListView*>("listView");
    const QModelIndexList found =
        files->model()->match(files->model()->index(0, 0, files->rootIndex()), Qt::DisplayRole, "RRU.TXT");
    if (found.isEmpty()) return;  // the folder is still being read
    renames = files->model()->flags(found.front()).testFlag(Qt::ItemIsEditable);
    files->selectionModel()->select(found.front(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    hand.stop();
    QTest::keyClick(files, Qt::Key_Delete);
    dialog->reject();
    tried = true;
  });
  hand.start(10);
  start([] { Quor::WinConversion("ConversionDoc"); });
  hurry([&] { click("?LookupFile"); });
  until([&] { return tried; });
  settle();
  EXPECT_THAT(boxes_, testing::IsEmpty());
  EXPECT_EQ(read_file("RRU.TXT"), "registro");
  EXPECT_FALSE(renames);
}

}  // namespace
}  // namespace quor
