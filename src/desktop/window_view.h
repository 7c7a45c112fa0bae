#pragma once

#include <QDialog>
#include <QEventLoop>
#include <QScrollArea>
#include <QShortcutEvent>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "desktop/layout.h"

namespace quor {

// The widgets of one window. Only wait() and take() may be called from another thread than Qt's.
class WindowView final : public QDialog, private EventSink {
 public:
  WindowView(Window& window, QWidget* owner);
  ~WindowView() override;

  // Shows the window as it is now. While it is `busy` it takes no input but a cancel.
  void refresh(bool busy);

  // Until the user has done something.
  void wait();
  std::optional<Event> take();
  // Whether another thread waits here, with all that the user did behind it.
  bool is_idle();
  bool take_cancel() { return cancelled_.exchange(false); }

  const Window* shown() const { return &window_; }
  ControlView* view_of(const Control* control) const;

 private:
  void post(Event event) override;
  void commit_edits(Event::Type type) override;

  bool eventFilter(QObject* receiver, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool take_key(ControlView* view, const QKeyEvent& key);
  bool take_shortcut(const QShortcutEvent& shortcut);
  ControlView* view_holding(const QWidget* widget) const;
  bool has_events();
  bool is_behind_widgets();
  void refit(QSize before);
  void fit_to_content();
  QSize within_screen(QSize wanted) const;
  void make_room(QSize wanted);
  void stay_on_screen();

  Window& window_;
  ControlViews views_;
  QLabel* status_ = new QLabel;
  QLabel* action_ = new QLabel;
  QScrollArea* content_ = nullptr;
  QSize fitted_;
  QSize needed_;                       // by the content, when the window last made room for it
  const List* list_in_use_ = nullptr;  // the last to have the focus, itself or in a control that serves it
  bool busy_ = false;
  bool interruptible_ = false;
  std::atomic<bool> cancelled_ = false;

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Event> events_;
  bool awaited_ = false;
  QEventLoop waiting_;
};

}  // namespace quor
