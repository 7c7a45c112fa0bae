/*
 * Starts Qt for the host and makes the screens and players that it uses. The constructor settles
 * the platform and the message handler before it creates the QApplication, as both must be in
 * place when Qt connects to a display.
 */
#include "desktop/desktop.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <iostream>

#include "desktop/look.h"
#include "desktop/widget_player.h"

namespace quor {
namespace {

// Set only while the QApplication is being constructed; a fatal message at another time is just
// printed.
void (*give_up_on_display)() = nullptr;

// Qt's remarks about its platform mean nothing to a user.
void on_qt_message(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
  if (type == QtFatalMsg && give_up_on_display != nullptr) give_up_on_display();
  if (type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
}

void speak_spanish(QApplication& application) {
  auto* const translator = new QTranslator(&application);
  if (translator->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

}  // namespace

bool Desktop::has_display() {
  // A variable that is set but empty counts as missing.
  return !std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, qEnvironmentVariableIsEmpty);
}

Desktop::Desktop(void (*give_up)()) {
  // QApplication keeps references to the count and the arguments, so they must last as long as it
  // does.
  static char name[] = "QUOR";
  static char* arguments[] = {name, nullptr};
  static int count = 1;

  // Qt reads this variable when the QApplication is constructed; later would have no effect.
  if (!has_display()) qputenv("QT_QPA_PLATFORM", "offscreen");
  give_up_on_display = give_up;
  qInstallMessageHandler(on_qt_message);
  application_ = std::make_unique<QApplication>(count, arguments);
  give_up_on_display = nullptr;

  // Otherwise closing one window before the next opens could end Qt's event loop.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(icon_for(Icon::change));
  speak_spanish(*application_);
}

Desktop::~Desktop() = default;

std::unique_ptr<Screen> Desktop::make_screen() const { return std::make_unique<DesktopScreen>(); }

std::unique_ptr<ScriptedScreen> Desktop::make_player(Script script, ScriptedScreen::Caller caller,
                                                     std::ostream& transcript) const {
  return std::make_unique<WidgetPlayer>(std::move(script), std::move(caller), transcript);
}

std::unique_ptr<ScriptedScreen> Desktop::make_plain_player(Script script, ScriptedScreen::Caller caller,
                                                           std::ostream& transcript) {
  return std::make_unique<PaintingPlayer>(std::move(script), std::move(caller), transcript);
}

}  // namespace quor
