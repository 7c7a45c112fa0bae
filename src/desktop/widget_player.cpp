/*
 * Plays each intended event as mouse and key input on the real widgets, and hands back the events
 * that the widgets then reported. perform lets Qt finish its pending work, act chooses the
 * gesture, and the window view's queue is emptied into the result. Opening, closing and the
 * clipboard go to both the desktop and ScriptedScreen, while answers to questions come from the
 * script. box_ follows the latest box or menu, so that save_picture can show it.
 */
#include "desktop/widget_player.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTreeView>

#include "desktop/boxes.h"
#include "desktop/keys.h"
#include "desktop/look.h"
#include "platform/system/files.h"

namespace quor {
namespace {

void strike(QWidget* widget, QKeyCombination key, const QString& text = {}) {
  // sendEvent delivers at once and passes through the application's event filters, so WindowView
  // sees these keys as it would a user's.
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key.key(), key.keyboardModifiers(), text);
    QApplication::sendEvent(widget, &event);
  }
}

void click(QWidget* widget, QPoint at, QEvent::Type press = QEvent::MouseButtonPress, Qt::KeyboardModifiers keys = {}) {
  for (const QEvent::Type type : {press, QEvent::MouseButtonRelease}) {
    // Qt reports the buttons still down after the event, which for a release is none.
    const Qt::MouseButtons held = type == press ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, keys);
    QApplication::sendEvent(widget, &event);
  }
}

// Near the left edge, where a check or a radio button has its mark.
void click(QWidget* button) { click(button, {button->fontMetrics().height() / 2, button->height() / 2}); }

void click_row(QTreeView* list, int row, QEvent::Type press = QEvent::MouseButtonPress) {
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  const QRect cell = list->visualRect(index);
  // Clicks at the right end of the cell, since a click on a fold mark would fold the row. The
  // limit keeps the point in view: a cell that ends at 500 in a viewport 300 wide is clicked at
  // 299.
  const int clear_of_fold_marks = std::clamp(cell.right(), 2, list->viewport()->width() - 1);
  click(list->viewport(), {clear_of_fold_marks, cell.center().y()}, press);
}

void click_column(QTreeView* list, const Event& intended) {
  const QHeaderView* const header = list->header();
  const int middle = header->sectionSize(intended.row) / 2;
  // For these events `row` holds a column number. Scrolling comes before the position is read,
  // because that depends on the scroll, and it brings the first row to the top, where a point 2
  // pixels down hits it.
  list->scrollTo(list->model()->index(0, intended.row));
  const QPoint at(header->sectionViewportPosition(intended.row) + middle, 2);
  if (intended.type == Event::Type::heading_clicked) return click(header->viewport(), at);
  click(list->viewport(), at, QEvent::MouseButtonPress, Qt::ShiftModifier);
}

void type_over(QWidget* widget, std::string_view text) {
  strike(widget, Qt::CTRL | Qt::Key_A);
  strike(widget, Qt::Key_Delete);
  // Typed one at a time, so the widget reacts as it does to a user. The text alone carries the
  // character, hence the unknown key.
  for (std::size_t at = 0; at < length(text); ++at) strike(widget, Qt::Key_unknown, qstring(mid(text, at, 1)));
  // Tab makes WindowView commit the entry.
  strike(widget, Qt::Key_Tab);
}

void pick(QComboBox* box, const QString& item) {
  box->showPopup();
  box->view()->setCurrentIndex(box->model()->index(box->findText(item), 0));
  strike(box->view(), Qt::Key_Return);
  QKeyEvent chosen(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
  // The popup may still be open after the key press. It then gets the same key as a
  // ShortcutOverride.
  if (box->view()->isVisible()) QApplication::sendEvent(box->view(), &chosen);
}

void enter(const ControlView& view, const std::string& text) {
  QWidget* const widget = view.widget();
  if (auto* box = qobject_cast<QComboBox*>(widget)) return pick(box, qstring(text));
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    check->setChecked(text != "1");  // so that the click counts even when it changes nothing
    return click(check);
  }
  // A widget that holds no radio button with this text is typed into instead.
  for (QRadioButton* radio : widget->findChildren<QRadioButton*>()) {
    if (radio->text() == qstring(text)) return click(radio);
  }
  type_over(widget, text);
}

void press(const WindowView& window, const Control& control) {
  if (control.kind != Kind::tab) return click(window.view_of(&control)->widget());
  auto* const bar =
      window.view_of(control.parent)->widget()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
  // A tab's number is its distance from the parent's first child, so the third child gives 2. The
  // control must therefore be the element in `children` itself and not a copy.
  click(bar, bar->tabRect(static_cast<int>(&control - control.parent->children.data())).center());
}

void act_on_list(QTreeView* list, const Event& intended) {
  QScrollBar* const bar = list->verticalScrollBar();
  if (intended.type == Event::Type::selected) {
    // Keeps the clearing from being reported as a change of selection. It ends with this block, so
    // the click below is reported.
    const QSignalBlocker quietly(list->selectionModel());
    list->selectionModel()->clearCurrentIndex();  // so that the click counts on the highlighted row too
  }
  switch (intended.type) {
    case Event::Type::selected: return click_row(list, intended.row);
    case Event::Type::activated:
      click_row(list, list->currentIndex().row());
      // A double click reaches Qt as a full click and then a second press of its own type, so both
      // are sent, on the row that is current.
      return click_row(list, list->currentIndex().row(), QEvent::MouseButtonDblClick);
    case Event::Type::heading_clicked:
    case Event::Type::first_row_clicked: return click_column(list, intended);
    default:
      bar->setValue(intended.type == Event::Type::more_before ? bar->minimum() : bar->maximum());
      Q_EMIT bar->sliderReleased();  // it may have been there already
      QApplication::processEvents();
  }
}

void act(WindowView& window, const Event& intended) {
  // Null when the event names no control. A key then goes to the window itself, while the events
  // after the key branches need a control.
  const ControlView* const view = window.view_of(intended.control);
  if (intended.type == Event::Type::key && intended.text == "menu") {
    if (view != nullptr && view->control().kind == Kind::list) Q_EMIT view->widget()->customContextMenuRequested({});
    return;
  }
  if (intended.type == Event::Type::key) {
    const bool is_line_break = intended.text == "enter" && view != nullptr && view->control().kind == Kind::text_box;
    const QKeyCombination key = is_line_break ? Qt::CTRL | Qt::Key_Return : key_named(intended.text);
    return strike(view != nullptr ? view->widget() : &window, key,
                  length(intended.text) == 1 ? qstring(intended.text) : QString());
  }
  if (intended.type == Event::Type::pressed) return press(window, *intended.control);
  // Taking the focus from another field makes WindowView commit that field, as when a user moves
  // on.
  view->widget()->setFocus();
  if (intended.type == Event::Type::accepted) return enter(*view, intended.text);
  act_on_list(qobject_cast<QTreeView*>(view->widget()), intended);
}

// The box is shown but not executed, so no nested event loop runs and the clicked button is known
// as soon as click returns.
int result_of_clicking(QMessageBox& box, QMessageBox::StandardButton button) {
  click(box.button(button));
  return box.standardButton(box.clickedButton());
}

}  // namespace

void WidgetPlayer::open(Window& window) {
  // The real window opens before the scripted one and closes after it.
  desktop_.open(window);
  ScriptedScreen::open(window);
}

void WidgetPlayer::close(Window& window) noexcept {
  ScriptedScreen::close(window);
  desktop_.close(window);
}

Event WidgetPlayer::next_event(Window& window) {
  // Also marks the window as not busy. While it is busy, WindowView::post drops events, and the
  // script's next act would yield nothing.
  DesktopScreen::top()->refresh(false);
  return ScriptedScreen::next_event(window);
}

std::vector<Event> WidgetPlayer::perform(Window& /*window*/, const Event& intended) {
  WindowView& view = *DesktopScreen::top();
  // Clicks are aimed by the widgets' geometry, so pending layout work has to be done first.
  QApplication::processEvents();
  std::vector<Event> events;
  act(view, intended);
  while (auto event = view.take()) events.push_back(std::move(*event));
  // One act may yield several events, as when leaving a field also commits it, or none.
  return events;
}

Answer WidgetPlayer::ask(const Message& question) {
  const auto box = make_message_box(question, DesktopScreen::top());
  // Set before the script is asked, so that a picture taken meanwhile shows the box. The pointer
  // clears itself when the box is destroyed on return.
  box_ = box.get();
  box->show();
  return answer_for(result_of_clicking(*box, button_for(ScriptedScreen::ask(question))));
}

bool WidgetPlayer::goes_on_after(std::string_view text) {
  const auto box = make_stop_box(text, DesktopScreen::top());
  box_ = box.get();
  box->show();
  const auto button = ScriptedScreen::goes_on_after(text) ? QMessageBox::Ignore : QMessageBox::Abort;
  return result_of_clicking(*box, button) == QMessageBox::Ignore;
}

std::optional<std::string> WidgetPlayer::popup(const std::vector<MenuItem>& items) {
  const auto menu = make_menu(items, DesktopScreen::top());
  box_ = menu.get();
  menu->popup({});
  // The menu is only on show: the choice comes from the script, and the menu goes when this
  // returns.
  return ScriptedScreen::popup(items);
}

void WidgetPlayer::set_clipboard(std::string_view text) {
  desktop_.set_clipboard(text);
  ScriptedScreen::set_clipboard(text);
}

bool WidgetPlayer::save_picture(const std::string& file) {
  // An open box or menu is pictured in place of the window.
  QWidget* const top = !box_.isNull() ? box_.data() : DesktopScreen::top();
  QApplication::processEvents();
  if (top == nullptr) return false;
  QByteArray bytes;
  QBuffer picture(&bytes);
  if (!picture.open(QIODevice::WriteOnly) || !top->grab().save(&picture, "PNG")) return false;
  try {
    write_file(file, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
  } catch (const FileError&) {
    // A file that can't be written counts as a failed picture and doesn't end the script with an
    // exception.
    return false;
  }
  return true;
}

}  // namespace quor
