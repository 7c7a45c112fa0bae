/*
 * Carries a control's state to its widgets, and the user's edits back to the sink. refresh()
 * raises refreshing_ while it fills the widgets, and commit() and send() post nothing meanwhile,
 * so signals set off by the filling don't pass for the user's.
 */
#include "desktop/control_view.h"

#include <QFontDatabase>
#include <QScopedValueRollback>

#include "desktop/look.h"

namespace quor {

void ControlView::adopt(QWidget* widget) {
  widget_ = widget;
  widget->setObjectName(qstring(control_.name));
  widget->setToolTip(qstring(control_.tooltip).replace('|', '\n'));
  if (control_.monospaced) widget->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void ControlView::add_prompt() {
  prompt_ = new QLabel;
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setBuddy(widget_);
}

void ControlView::refresh() {
  const QScopedValueRollback quietly(refreshing_, true);
  show_content();
  show_state();
}

void ControlView::show_state() {
  widget_->setHidden(!control_.visible());
  widget_->setEnabled(control_.enabled());
  if (prompt_ == nullptr) return;
  prompt_->setText(qstring(trim(control_.text)));
  prompt_->setHidden(!control_.visible() || blank(control_.text));
  prompt_->setEnabled(control_.enabled());
  QFont font = prompt_->font();
  font.setBold(control_.required);
  prompt_->setFont(font);
}

void ControlView::commit(Event::Type type) {
  // The flag is cleared before the post, so an edit goes out once; during a refresh it is left
  // standing for a later commit.
  if (!refreshing_ && std::exchange(touched_, false)) sink_.post({type, &control_, typed_text()});
}

void ControlView::send(Event::Type type, std::string text, int row) {
  if (refreshing_) return;
  // Pending edits go ahead of this event; a cancel control leaves them unsent.
  if (control_.role != Role::cancel)
    sink_.commit_edits(control_.role == Role::lookup ? Event::Type::edited : Event::Type::accepted);
  sink_.post({type, &control_, std::move(text), row});
}

}  // namespace quor
