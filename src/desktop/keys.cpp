/*
 * Sorts key presses into those meant for the window, returned by name, and those left to the
 * focused widget, returned as nullopt. The kind of control in focus decides: a list gives up
 * printable characters and keys such as Home, while a text box keeps plain Enter. key_named goes
 * from a name back to the key, and shares list_keys with window_key so that the two agree.
 */
#include "desktop/keys.h"

#include "desktop/look.h"

namespace quor {
namespace {

struct KeyName {
  Qt::Key key;
  const char* name;
};

constexpr KeyName list_keys[] = {
    {Qt::Key_Insert, "insert"}, {Qt::Key_Delete, "delete"},       {Qt::Key_Home, "home"},
    {Qt::Key_End, "end"},       {Qt::Key_Backspace, "backspace"},
};

bool has(const QKeyEvent& key, Qt::KeyboardModifiers modifiers) { return key.modifiers().testAnyFlags(modifiers); }

// Ctrl and Alt are shut out, so that a shortcut does not pass for typing; Shift may be down, as
// for a capital.
bool is_character(const QKeyEvent& key) {
  return !key.text().isEmpty() && key.text().front().isPrint() && !has(key, Qt::ControlModifier | Qt::AltModifier);
}

// Function keys, and Ctrl with a punctuation mark: no widget has a use for those.
bool is_command(const QKeyEvent& key) {
  if (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F12) return key.key() != Qt::Key_F4 && key.key() != Qt::Key_F10;
  // Qt's key codes in this range match ASCII, so Ctrl with + qualifies while Ctrl with C stays
  // with the widget.
  return has(key, Qt::ControlModifier) && key.key() > ' ' && key.key() < 0x7F && !QChar(key.key()).isLetterOrNumber();
}

}  // namespace

std::optional<std::string> window_key(const QKeyEvent& key, Kind focus) {
  if (key.key() == Qt::Key_Escape) return "esc";
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    return focus != Kind::text_box || has(key, Qt::ControlModifier) ? std::optional("enter") : std::nullopt;
  }
  if (is_command(key)) return QKeySequence(key.keyCombination()).toString().toLower().toStdString();
  if (focus != Kind::list) return std::nullopt;
  if (const auto* known = std::ranges::find(list_keys, key.key(), &KeyName::key); known != std::end(list_keys))
    return known->name;
  return is_character(key) ? std::optional(key.text().toStdString()) : std::nullopt;
}

bool edits_text(const QKeyEvent& key) {
  return is_character(key) || key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace;
}

QKeyCombination key_named(std::string_view name) {
  const auto* const known = std::ranges::find(list_keys, name, &KeyName::name);
  // A name outside the table, such as "ctrl+f5", is read back by Qt.
  return known != std::end(list_keys) ? known->key : QKeySequence::fromString(qstring(name))[0];
}

}  // namespace quor
