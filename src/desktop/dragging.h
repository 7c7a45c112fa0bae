// A list's row can be dragged onto an entry that has the same drag id.
#pragma once

#include <QLineEdit>
#include <QMimeData>
#include <functional>

#include "platform/ui/window.h"

namespace quor {

// What a drag of `text` out of the list carries.
QMimeData* dragged_row(const Control& list, const std::string& text);

// Lets `edit` take rows dragged under the entry's id.
void accept_dropped_rows(QLineEdit& edit, const Control& entry, std::function<void(const std::string&)> take);

}  // namespace quor
