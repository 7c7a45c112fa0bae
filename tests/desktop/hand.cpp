/*
 * Plays the user on the thread of the event loop while the procedure under test runs on another.
 * Gestures go in as window system events and, unless hurried, each waits in settle() until the
 * window is idle again. A timer answers message boxes meanwhile, since the procedure can't go on
 * while one is open.
 */
#include "desktop/hand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace quor {
namespace {

// A view with an open dialog doesn't count, so settle() goes on waiting until the dialog is gone.
WindowView* top_window() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* const view = dynamic_cast<WindowView*>(widget);
    const auto is_open = [](const QDialog* dialog) { return dialog->isVisible(); };
    if (view != nullptr && is_open(view) && std::ranges::none_of(view->findChildren<QDialog*>(), is_open)) return view;
  }
  return nullptr;
}

}  // namespace

Hand::Hand() {
  QObject::connect(&box_watch_, &QTimer::timeout, [this] { answer_box(); });
  box_watch_.start(0);
}

Hand::~Hand() {
  answer_ = [] { return QMessageBox::NoButton; };
  until([this] {
    if (WindowView* const top = top_window(); top != nullptr && top->is_idle()) top->close();
    return finished();
  });
  use_screen(nullptr);
}

void Hand::start(std::function<void()> procedure) {
  use_screen(screen_.get());
  // Cleared before the thread exists; later, it could wipe out the mark of a procedure that ended
  // at once.
  finished_ = false;
  procedure_ = std::jthread([this, run = std::move(procedure)] {
    run();
    finished_ = true;
  });
  settle();
}

WindowView& Hand::window() {
  if (WindowView* const top = top_window()) return *top;
  if (const QWidget* const box = QApplication::activeModalWidget(); box != nullptr && box->parentWidget() != nullptr)
    return dynamic_cast<WindowView&>(*box->parentWidget());
  throw std::logic_error("no window is open");
}

void Hand::press(QPoint at, Qt::KeyboardModifiers keys) {
  // Moves the clock on by a double click's interval, so that two separate clicks aren't taken for
  // one double click. double_click() sends its second press without this step.
  time_ += QApplication::doubleClickInterval();
  keys_ = keys;
  move(at);
  mouse(QEvent::MouseButtonPress);
}

void Hand::move(QPoint to) {
  pointer_ = to;
  mouse(QEvent::MouseMove);
}

void Hand::release() { mouse(QEvent::MouseButtonRelease); }

void Hand::click(QPoint at, Qt::KeyboardModifiers keys) {
  press(at, keys);
  release();
}

void Hand::double_click(QPoint at) {
  click(at);
  mouse(QEvent::MouseButtonPress);
  // The second press may have closed the window, and then there is none to take the release.
  if (!finished()) release();
}

void Hand::mouse(QEvent::Type type) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  // Qt expects the buttons as they are after the event: a press includes its button, a release no
  // longer does, and a move leaves them as they were.
  if (button != Qt::NoButton) held_.setFlag(button, type == QEvent::MouseButtonPress);
  qt_handleMouseEvent(window().windowHandle(), window().mapFromGlobal(pointer_), pointer_, held_, button, type, keys_,
                      ++time_);
  if (!hurried_) settle();
}

void Hand::strike(QKeyCombination key, const QString& text) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    qt_handleKeyEvent(window().windowHandle(), type, key.key(), key.keyboardModifiers(), text);
  if (!hurried_) settle();
}

void Hand::type(std::string_view text) {
  // Qt's key codes for letters are those of the capitals, so the case travels in the text alone.
  for (const QChar letter : qstring(text)) strike(static_cast<Qt::Key>(letter.toUpper().unicode()), letter);
}

void Hand::hurry(const std::function<void()>& gestures) {
  hurried_ = true;
  gestures();
  hurried_ = false;
}

void Hand::until(const std::function<bool()>& condition) {
  for (; !condition(); std::this_thread::yield()) QApplication::processEvents();
}

// A window that has just been refreshed still has to be laid out, and may then ask for more rows.
void Hand::settle() {
  // The idle turns must come in a row: one busy turn sets the count back to zero.
  constexpr int quiet_turns = 4;
  until([this, turns = 0]() mutable {
    WindowView* const top = top_window();
    if (top != nullptr && !top->isActiveWindow()) top->activateWindow();  // as a window manager does after a box
    turns = top != nullptr && top->is_idle() && top->isActiveWindow() ? turns + 1 : 0;
    return turns == quiet_turns || finished();
  });
}

void Hand::answer_box() {
  auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr) return;
  // Recorded before answer_ is called, so that an answer can depend on which box this is. If the
  // box lacks the chosen button, its escape button is clicked.
  boxes_.push_back(box->text().replace('\n', '|').toStdString());
  QAbstractButton* const button = box->button(answer_());
  (button != nullptr ? button : box->escapeButton())->click();
}

}  // namespace quor
