// Qt's dialogs, set up for the platform's boxes.
#pragma once

#include <QMenu>
#include <QMessageBox>
#include <memory>

#include "platform/ui/dialogs.h"

namespace quor {

// Its result is the StandardButton that was pressed.
std::unique_ptr<QMessageBox> make_message_box(const Message& message, QWidget* owner);
QMessageBox::StandardButton button_for(Answer answer);
Answer answer_for(int button);

// Ignore goes on; Abort ends the program.
std::unique_ptr<QMessageBox> make_stop_box(std::string_view text, QWidget* owner);

std::unique_ptr<QMenu> make_menu(const std::vector<MenuItem>& items, QWidget* owner);

// Native paths; those below the current folder are relative to it.
std::vector<std::string> run_file_dialog(const FileDialog& dialog, QWidget* owner);

}  // namespace quor
