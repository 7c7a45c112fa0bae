/*
 * Adds real PDF files and real image reading to a scripted screen, while the script still gives
 * the result of printing.
 */
#include "desktop/painting_player.h"

#include "desktop/painting.h"

namespace quor {
namespace {

std::unique_ptr<QGuiApplication> start_off_screen() {
  static char name[] = "QUOR";
  // Static, because QGuiApplication refers to the count and the arguments for as long as it lives.
  static char* arguments[] = {name, nullptr};
  static int count = 1;

  // Qt picks its platform as the application is constructed, so this comes first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QGuiApplication::setDesktopSettingsAware(false);
  return std::make_unique<QGuiApplication>(count, arguments);
}

}  // namespace

bool PaintingPlayer::print_pages(const Printout& printout, const PrinterSettings& printer) {
  if (!printer.file.empty()) {
    if (qGuiApp == nullptr) application_ = start_off_screen();
    write_pdf(printout, printer.file);
  }
  return ScriptedScreen::print_pages(printout, printer);
}

std::optional<Bitmap> PaintingPlayer::read_image(std::string_view file, Size size) { return load_bitmap(file, size); }

}  // namespace quor
