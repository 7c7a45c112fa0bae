#include "desktop/desktop_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QThread>

#include "desktop/boxes.h"
#include "desktop/look.h"
#include "platform/system/disk.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"

namespace quor {
namespace {

thread_local std::vector<WindowView*> open_views;

bool is_qt_thread() { return QThread::currentThread() == qApp->thread(); }

// Runs `work` on Qt's thread, and hands it the caller's top window. The caller waits, so its data holds still.
void on_qt_thread(const std::function<void(WindowView*)>& work) {
  const auto task = [&work, top = DesktopScreen::top()] { work(top); };
  if (is_qt_thread()) return task();
  QMetaObject::invokeMethod(qApp, task, Qt::BlockingQueuedConnection);
}

}  // namespace

WindowView* DesktopScreen::top() { return open_views.empty() ? nullptr : open_views.back(); }

void DesktopScreen::open(Window& window) {
  WindowView* view = nullptr;
  on_qt_thread([&](WindowView* owner) {
    view = new WindowView(window, owner);
    view->refresh(false);
  });
  open_views.push_back(view);
}

void DesktopScreen::close(Window& /*window*/) noexcept {
  on_qt_thread([](WindowView* view) {
    QWidget* const owner = view->parentWidget();
    delete view;
    if (owner != nullptr) owner->activateWindow();
  });
  open_views.pop_back();
}

Event DesktopScreen::next_event(Window& window) {
  on_qt_thread([](WindowView* view) { view->refresh(false); });
  if (window.timer && is_qt_thread()) QApplication::processEvents();
  for (;;) {
    if (auto event = top()->take()) return *event;
    if (window.timer) return {Event::Type::timer};
    top()->wait();
  }
}

void DesktopScreen::repaint(Window& /*window*/) {
  on_qt_thread([](WindowView* view) { view->refresh(true); });
  if (is_qt_thread()) QApplication::processEvents();
}

bool DesktopScreen::interrupted(Window& /*window*/) { return top()->cancelled(); }

Answer DesktopScreen::ask(const Message& question) {
  int button = 0;
  on_qt_thread([&](QWidget* owner) { button = make_message_box(question, owner)->exec(); });
  return answer_for(button);
}

bool DesktopScreen::goes_on_after(std::string_view text) {
  int button = 0;
  on_qt_thread([&](QWidget* owner) { button = make_stop_box(text, owner)->exec(); });
  return button != QMessageBox::Abort;
}

std::vector<std::string> DesktopScreen::choose_files(const FileDialog& dialog) {
  std::vector<std::string> names;
  on_qt_thread([&](QWidget* owner) { names = run_file_dialog(dialog, owner); });
  return names;
}

std::optional<std::string> DesktopScreen::popup(const std::vector<std::string>& items) {
  std::optional<std::string> chosen;
  on_qt_thread([&](QWidget* owner) {
    const auto menu = make_menu(items, owner);
    const bool mouse_is_away = owner != nullptr && !owner->frameGeometry().contains(QCursor::pos());
    const QAction* const action = menu->exec(mouse_is_away ? owner->frameGeometry().center() : QCursor::pos());
    if (action != nullptr) chosen = action->data().toString().toStdString();
  });
  return chosen;
}

void DesktopScreen::set_clipboard(std::string_view text) {
  on_qt_thread([&](QWidget* /*owner*/) { QApplication::clipboard()->setText(qstring(text)); });
}

// xdg-open may last as long as the program that it starts, so only an early end can be a failure.
int DesktopScreen::open_document(std::string_view file) {
  constexpr int no_such_file = 2;
  const std::string path = QFileInfo(qstring(native_path(file))).absoluteFilePath().toStdString();
  try {
    const int status = start_program({.arguments = {"xdg-open", path}}, std::chrono::seconds(1)).value_or(0);
    if (status == 0) return shell_result::opened;
    return status == no_such_file ? shell_result::file_not_found : shell_result::no_association;
  } catch (const FileError&) {
    return shell_result::no_association;
  }
}

}  // namespace quor
