/*
 * Lets rows be dragged between controls by putting the drag id into the MIME type, so that a list
 * and an entry match only when their ids are equal.
 */
#include "desktop/dragging.h"

#include <QDropEvent>

#include "desktop/look.h"

namespace quor {
namespace {

QString format_of(const Control& control) { return "application/x-quor-" + qstring(control.drag_id); }

class DropFilter : public QObject {
 public:
  DropFilter(QObject* parent, QString format, std::function<void(const std::string&)> take)
      : QObject(parent), format_(std::move(format)), take_(std::move(take)) {}

 private:
  bool eventFilter(QObject* /*receiver*/, QEvent* event) override {
    auto* const drop = dynamic_cast<QDropEvent*>(event);  // also the events of a drag on its way
    if (drop == nullptr || !drop->mimeData()->hasFormat(format_)) return false;
    // Accepted while the drag is still moving too, or Qt would never deliver the drop; the text is
    // taken only at the drop itself.
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) take_(drop->mimeData()->data(format_).toStdString());
    return true;
  }

  QString format_;
  std::function<void(const std::string&)> take_;
};

}  // namespace

QMimeData* dragged_row(const Control& list, const std::string& text) {
  // Has no parent, so it is the caller's to pass on or delete.
  auto* const data = new QMimeData;
  data->setData(format_of(list), QByteArray::fromStdString(text));
  return data;
}

void accept_dropped_rows(QLineEdit& edit, const Control& entry, std::function<void(const std::string&)> take) {
  // Without an id the edit keeps its usual behaviour. The filter is the edit's child and is
  // deleted with it.
  if (!entry.drag_id.empty()) edit.installEventFilter(new DropFilter(&edit, format_of(entry), std::move(take)));
}

}  // namespace quor
