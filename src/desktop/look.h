// The small things that every part of the desktop shares.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include "platform/ui/window.h"

namespace quor {

inline QString qstring(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// From the desktop's theme, or else from the style.
QIcon icon_for(Icon icon);

// The room that so many characters take in the widget's font.
int width_of(const QWidget& widget, std::size_t characters);

}  // namespace quor
