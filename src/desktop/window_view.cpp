#include "desktop/window_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <ranges>

#include "desktop/keys.h"
#include "desktop/look.h"

namespace quor {
namespace {

using enum Event::Type;

bool is_cancel(const Event& event) {
  return event.type == closed || (event.type == key && event.text == "esc") ||
         (event.type == pressed && event.control->role == Role::cancel);
}

// The other events tell of a change that the widgets have already made.
bool is_command(const Event& event) {
  return event.type == key || event.type == activated || (event.type == pressed && event.control->kind == Kind::button);
}

bool is_user_input(const QEvent& event) { return event.isInputEvent() || event.type() == QEvent::Shortcut; }

const List* list_of(const Control& control) { return control.list != nullptr ? control.list : control.served; }

// The modal window that keeps `window` from taking input, if one does.
QWidget* blocker_of(const QWidget& window) {
  QWidget* const modal = QApplication::activeModalWidget();
  for (const QWidget* owner = modal != nullptr ? modal->parentWidget() : nullptr; owner != nullptr;
       owner = owner->parentWidget()) {
    if (owner->window() == &window) return modal;
  }
  return nullptr;
}

// Holds the window's content, which scrolls when the screen has no room for all of it, so that no window need be
// taller or wider than the screen.
class Content final : public QScrollArea {
 public:
  explicit Content(QWidget* root) {
    setWidget(root);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
  }

  QSize sizeHint() const override { return widget()->sizeHint(); }
};

}  // namespace

WindowView::WindowView(Window& window, QWidget* owner)
    : QDialog(owner), window_(window), views_(lay_out(window.root(), *this)) {
  // The desktop gives a modal window its owner's focus, asked or not.
  setWindowModality(owner != nullptr && !window.topmost ? Qt::WindowModal : Qt::NonModal);
  setWindowFlag(Qt::WindowMaximizeButtonHint, grows(window.root()));
  setWindowFlag(Qt::WindowStaysOnTopHint, window.topmost);
  setAttribute(Qt::WA_ShowWithoutActivating, window.topmost);

  auto* bar = new QStatusBar;
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar->addWidget(status_, 1);
  bar->addPermanentWidget(action_);
  bar->setSizeGripEnabled(false);

  auto* content = new QVBoxLayout;
  const int margin = fontMetrics().height() * 2 / 3;
  content->setContentsMargins(margin, margin, margin, 0);
  bar->setContentsMargins(margin, 0, margin, 0);
  content_ = new Content(views_.front()->widget());
  content->addWidget(content_);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins({});
  whole->setSpacing(0);
  whole->addLayout(content, 1);
  whole->addWidget(bar);

  QWidget* previous = nullptr;
  for (const auto& view : views_) {
    if (!view->control().takes_focus() || view->control().kind == Kind::option) continue;
    if (previous != nullptr) setTabOrder(previous, view->widget());
    previous = view->widget();
  }
  qApp->installEventFilter(this);
}

// The widgets go first: they signal to their views as they are taken down.
WindowView::~WindowView() {
  qApp->removeEventFilter(this);
  hide();
  delete views_.front()->widget();
}

void WindowView::refresh(bool busy) {
  busy_ = busy;
  interruptible_ = window_.interruptible;
  if (!busy) cancelled_ = false;
  if (window_.focus_moved) {
    const std::scoped_lock lock(mutex_);
    events_.clear();  // an entry kept the focus, so the click that would have left it is void
  }
  if (!busy && is_behind_widgets()) return;  // their changes would be painted over

  setWindowTitle(qstring(window_.title));
  action_->setText(qstring(window_.action));
  const QSize before = size();
  for (const auto& view : views_) view->refresh();
  refit(before);
  if (busy)
    setCursor(Qt::BusyCursor);
  else
    unsetCursor();
  if (!isVisible()) window_.maximized ? showMaximized() : show();
  if (std::exchange(window_.focus_moved, false)) view_of(window_.focus)->focus();
}

void WindowView::refit(QSize before) {
  fit_to_content();
  if (isVisible() && size() != before) stay_on_screen();
}

// A form follows its fields as they come and go. A window with lists keeps the size that the user gave it.
// Between showing a window and exposing it, the window manager places it, and may put it in the screen's corner if it
// is resized meanwhile: it is fitted once exposed.
void WindowView::fit_to_content() {
  if (isVisible() && !windowHandle()->isExposed()) return;
  for (const auto& view : views_ | std::views::reverse) {
    if (QLayout* inner = view->widget()->layout()) inner->activate();
  }
  content_->updateGeometry();  // a scroll area passes on no change of what it holds
  layout()->activate();
  const QSize wanted =
      within_screen(sizeHint().expandedTo({width_of(*this, length(window_.title) + 20), fontMetrics().height() * 6}));
  if (isVisible() && grows(window_.root())) return make_room(wanted);
  if (std::exchange(fitted_, wanted) != wanted) resize(isVisible() ? wanted.expandedTo({width(), 0}) : wanted);
}

// Where the screen cuts the window one way, the scroll bar that then shows takes room the other way.
QSize WindowView::within_screen(QSize wanted) const {
  const QSize room = screen()->availableSize() * 0.95;
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, content_);
  if (wanted.width() > room.width()) wanted.rheight() += bar;
  if (wanted.height() > room.height()) wanted.rwidth() += bar;
  return wanted.boundedTo(room);
}

// A window that keeps the size the user gave it still grows, as far as `wanted`, for controls that appear where its
// content would scroll.
void WindowView::make_room(QSize wanted) {
  const QSize needed = views_.front()->widget()->minimumSizeHint();
  const QSize before = std::exchange(needed_, needed);
  const QSize shown = content_->viewport()->size();
  QSize grown = size();
  if (needed.height() > before.height() && needed.height() > shown.height()) {
    grown.setHeight(std::max(height(), wanted.height()));
  }
  if (needed.width() > before.width() && needed.width() > shown.width()) {
    grown.setWidth(std::max(width(), wanted.width()));
  }
  if (grown != size()) resize(grown);
}

void WindowView::stay_on_screen() {
  const QRect room = screen()->availableGeometry();
  const QRect frame = frameGeometry();
  const QPoint wanted(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())),
                      std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
  if (wanted != frame.topLeft()) move(wanted);
}

void WindowView::wait() {
  if (QThread::currentThread() == thread()) {
    if (!has_events()) waiting_.exec();
    return;
  }
  std::unique_lock lock(mutex_);
  awaited_ = true;
  arrived_.wait(lock, [this] { return !events_.empty(); });
  awaited_ = false;
}

bool WindowView::is_idle() {
  const std::scoped_lock lock(mutex_);
  return awaited_ && events_.empty();
}

bool WindowView::has_events() {
  const std::scoped_lock lock(mutex_);
  return !events_.empty();
}

bool WindowView::is_behind_widgets() {
  const std::scoped_lock lock(mutex_);
  return !events_.empty() && !is_command(events_.front());
}

std::optional<Event> WindowView::take() {
  const std::scoped_lock lock(mutex_);
  if (events_.empty()) return std::nullopt;
  Event event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void WindowView::post(Event event) {
  if (busy_) {
    if (interruptible_ && is_cancel(event)) cancelled_ = true;
    return;
  }
  if (is_command(event)) std::ranges::for_each(views_, &ControlView::before_command);
  const std::scoped_lock lock(mutex_);
  events_.push_back(std::move(event));
  arrived_.notify_one();
  waiting_.quit();
}

void WindowView::commit_edits(Event::Type type) {
  for (const auto& view : views_) view->commit(view->control().searches ? edited : type);
}

ControlView* WindowView::view_of(const Control* control) const {
  const auto found = std::ranges::find(views_, control, [](const auto& view) { return &view->control(); });
  return found == views_.end() ? nullptr : found->get();
}

ControlView* WindowView::view_holding(const QWidget* widget) const {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const auto found = std::ranges::find(views_, widget, &ControlView::widget);
    if (found != views_.end()) return found->get();
  }
  return nullptr;
}

bool WindowView::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::Expose && receiver == windowHandle()) refit(size());
  // A click that comes after a box has opened, as a double click's second does, may give the window manager's focus to
  // the window underneath, where no key can act: it goes back to the box.
  if (event->type() == QEvent::WindowActivate && receiver == this) {
    if (QWidget* const box = blocker_of(*this)) QTimer::singleShot(0, box, [box] { box->activateWindow(); });
  }
  const bool is_focus_change = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
  const auto* widget = qobject_cast<QWidget*>(receiver);
  if (!(is_focus_change || is_user_input(*event)) || widget == nullptr || widget->window() != this) return false;
  ControlView* const view = view_holding(widget);

  if (event->type() == QEvent::KeyPress && take_key(view, *static_cast<QKeyEvent*>(event))) return true;
  if (event->type() == QEvent::Shortcut && take_shortcut(*static_cast<QShortcutEvent*>(event))) return true;
  if (!is_focus_change) return busy_ && (view == nullptr || view->control().role != Role::cancel);
  if (view == nullptr) return false;

  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (event->type() == QEvent::FocusIn) {
    status_->setText(qstring(view->control().status_text).replace('|', ' '));
    if (const List* list = list_of(view->control())) list_in_use_ = list;
  } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    const ControlView* const next = view_holding(QApplication::focusWidget());
    const bool goes_to_a_row = next != nullptr && next->control().kind == Kind::list;
    view->commit(view->control().searches && goes_to_a_row ? edited : Event::Type::accepted);
  }
  return false;
}

// True for a key that is the window manager's and not the widget's.
bool WindowView::take_key(ControlView* view, const QKeyEvent& pressed_key) {
  Control* const control = view != nullptr ? &view->control() : nullptr;
  const Kind kind = control != nullptr ? control->kind : Kind::stack;
  if (const auto name = window_key(pressed_key, kind)) {
    if (*name != "esc") commit_edits(*name == "enter" ? Event::Type::accepted : edited);
    post({key, control, *name});
    return true;
  }
  if (control == nullptr || !control->is_typed_into() || busy_) return false;
  if (pressed_key.key() == Qt::Key_Tab || pressed_key.key() == Qt::Key_Backtab) view->commit(Event::Type::accepted);
  if (edits_text(pressed_key)) view->touch();
  return false;
}

// Of several buttons with one accelerator, Qt would press none.
bool WindowView::take_shortcut(const QShortcutEvent& shortcut) {
  if (!shortcut.isAmbiguous() || list_in_use_ == nullptr) return false;
  for (const auto& view : views_) {
    auto* const button = qobject_cast<QAbstractButton*>(view->widget());
    if (button == nullptr || view->control().served != list_in_use_) continue;
    if (button->shortcut() != shortcut.key() || !button->isVisible()) continue;
    button->click();
    return true;
  }
  return false;
}

void WindowView::closeEvent(QCloseEvent* event) {
  event->ignore();
  post({closed});
}

}  // namespace quor
