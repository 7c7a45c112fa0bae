// Between Qt's keys and the names by which windows know them.
#pragma once

#include <QKeyEvent>

#include "platform/ui/window.h"

namespace quor {

// The key's name, when it is meant for the window and not for a widget of that kind.
std::optional<std::string> window_key(const QKeyEvent& key, Kind focus);

bool edits_text(const QKeyEvent& key);

QKeyCombination key_named(std::string_view name);

}  // namespace quor
