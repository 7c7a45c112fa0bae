#pragma once

#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <thread>

#include "desktop/desktop.h"
#include "desktop/look.h"
#include "desktop/window_view.h"
#include "support/workspace.h"

namespace quor {

// A Workspace whose windows are worked as a hand works them: the mouse and the keys go in through the window, to
// whatever is under the pointer or has the focus by then. Each gesture returns once the windows have acted on it.
class Hand : public Workspace {
 protected:
  Hand();
  ~Hand() override;

  // The procedure runs on a thread of its own. Windows that it leaves open are closed when the test ends.
  void start(std::function<void()> procedure);
  bool finished() const { return finished_; }

  // The top window, and the widget of one of its controls.
  static WindowView& window();
  template <class Widget = QWidget>
  static Widget& widget(std::string_view name) {
    auto* const found = window().findChild<Widget*>(qstring(name));
    if (found == nullptr) throw std::logic_error(concat("no widget ", name));
    return *found;
  }

  // Points are the screen's, and so stay where they are when the layout changes.
  static QPoint middle_of(const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); }
  void press(QPoint at, Qt::KeyboardModifiers keys = {});
  void move(QPoint to);
  void release();
  void click(QPoint at, Qt::KeyboardModifiers keys = {});
  void click(std::string_view control) { click(middle_of(widget(control))); }
  void double_click(QPoint at);

  void strike(QKeyCombination key, const QString& text = {});
  // The text stays pending: no key leaves the control.
  void type(std::string_view text);

  // Makes the gestures without waiting for the windows, neither between them nor afterwards.
  void hurry(const std::function<void()>& gestures);
  // Lets the desktop run until the condition holds.
  static void until(const std::function<bool()>& condition);
  // Until a window waits for the user, or the procedure has ended.
  void settle();

  // Every message box is noted here, with "|" between its lines, and then gets the button that `answer_` gives.
  std::vector<std::string> boxes_;
  std::function<QMessageBox::StandardButton()> answer_ = [] { return QMessageBox::NoButton; };  // its Esc

 private:
  void mouse(QEvent::Type type);
  void answer_box();

  Desktop desktop_{std::abort};
  std::unique_ptr<Screen> screen_ = desktop_.make_screen();
  QTimer box_watch_;
  QPoint pointer_;
  Qt::MouseButtons held_;
  Qt::KeyboardModifiers keys_;
  int time_ = 0;  // stamped on the mouse's events, which is how Qt tells a double click from two
  bool hurried_ = false;
  std::atomic<bool> finished_ = true;
  std::jthread procedure_;
};

}  // namespace quor
