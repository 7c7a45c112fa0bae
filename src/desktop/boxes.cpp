/*
 * Builds message boxes, menus and the file dialog as Qt objects from the platform's own
 * descriptions. The boxes and the menu are handed back ready but not yet run, owned by the
 * returned pointer, while run_file_dialog runs its dialog and gives the chosen names. One table
 * ties an Answer to its Qt button and its text. It is read one way by button_for while a box is
 * built, and the other way by answer_for once the box has closed.
 */
#include "desktop/boxes.h"

#include <QFileDialog>
#include <QPushButton>

#include "desktop/look.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

struct ButtonLook {
  Answer answer;
  QMessageBox::StandardButton button;
  const char* text;
};

// look_of dereferences what it finds without a check, so an Answer that can reach a box needs its
// row here.
constexpr ButtonLook button_looks[] = {
    {Answer::ok, QMessageBox::Ok, "&Aceptar"},
    {Answer::yes, QMessageBox::Yes, "&Sí"},
    {Answer::no, QMessageBox::No, "&No"},
    {Answer::cancel, QMessageBox::Cancel, "&Cancelar"},
};

const ButtonLook& look_of(Answer answer) { return *std::ranges::find(button_looks, answer, &ButtonLook::answer); }

std::unique_ptr<QMessageBox> make_box(const QString& text, std::string_view caption, Sign sign, QWidget* owner) {
  // The numeric value of a Sign is its index here, so the order must follow the enumerators; at()
  // throws for a value past the last icon.
  constexpr std::array icons = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                QMessageBox::Warning};
  auto box =
      std::make_unique<QMessageBox>(icons.at(static_cast<std::size_t>(sign)),
                                    qstring(blank(caption) ? "QUOR" : caption), text, QMessageBox::NoButton, owner);
  // Left to itself, Qt would guess whether the text is HTML, and a "<b>" in it could vanish from
  // the message.
  box->setTextFormat(Qt::PlainText);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  box->setWindowModality(Qt::WindowModal);
  return box;
}

// Qt's own dialog ignores letter case in a mask, as the suite's users expect.
QString filter_for(const FileMask& mask) {
  // Qt separates patterns with spaces, and its "*.*" would miss a name that has no dot:
  // "*.txt;*.*" becomes "*.txt *".
  const QString patterns = qstring(mask.patterns).replace(';', ' ').replace(',', ' ').replace("*.*", "*");
  // Qt reads the patterns from the parentheses, so any that the description already has are cut
  // off first: "Textos (*.txt)" is reduced to "Textos" before its patterns are added.
  return QString("%1 (%2)").arg(qstring(mask.description).section('(', 0, 0).trimmed(), patterns);
}

}  // namespace

std::unique_ptr<QMessageBox> make_message_box(const Message& message, QWidget* owner) {
  auto box = make_box(qstring(message.text).remove('\r').replace('|', '\n'), message.caption, message.sign, owner);
  for (const Answer answer : message.buttons) box->addButton(button_for(answer))->setText(look_of(answer).text);
  // There must be at least one button, since front() and back() have no meaning on an empty list.
  // The first is the default when none is preferred, and the last is what Escape gives.
  box->setDefaultButton(button_for(message.preferred.value_or(message.buttons.front())));
  box->setEscapeButton(button_for(message.buttons.back()));
  return box;
}

QMessageBox::StandardButton button_for(Answer answer) { return look_of(answer).button; }

// A result with no row in the table, such as 0, counts as cancel.
Answer answer_for(int button) {
  const auto* const look = std::ranges::find(button_looks, button, &ButtonLook::button);
  return look != std::end(button_looks) ? look->answer : Answer::cancel;
}

std::unique_ptr<QMessageBox> make_stop_box(std::string_view text, QWidget* owner) {
  auto box = make_box(qstring(text), "Alto", Sign::hand, owner);
  box->addButton(QMessageBox::Ignore)->setText("&Continuar");
  box->addButton(QMessageBox::Abort)->setText("&Terminar el programa");
  box->setDefaultButton(QMessageBox::Ignore);
  box->setEscapeButton(QMessageBox::Ignore);
  return box;
}

std::unique_ptr<QMenu> make_menu(const std::vector<MenuItem>& items, QWidget* owner) {
  auto menu = std::make_unique<QMenu>(owner);
  for (const auto& [text, icon] : items) {
    QAction* const action = text == "-" ? menu->addSeparator() : menu->addAction(icon_for(icon), qstring(text));
    // DesktopScreen::popup reads the choice back from this data, so it returns the item's text as
    // it was given.
    action->setData(qstring(text));
  }
  return menu;
}

std::vector<std::string> run_file_dialog(const FileDialog& dialog, QWidget* owner) {
  using Wants = FileDialog::Wants;
  // Indexed by the value of `wants`, so the order must follow the enumerators of Wants.
  constexpr std::array modes = {QFileDialog::ExistingFile, QFileDialog::ExistingFiles, QFileDialog::AnyFile,
                                QFileDialog::Directory};
  QFileDialog box(owner, qstring(dialog.title), QDir::currentPath());
  box.setOption(QFileDialog::DontUseNativeDialog);
  box.setOption(QFileDialog::ReadOnly);  // the module's writer alone renames or removes a file, after its checks
  box.setFileMode(modes.at(static_cast<std::size_t>(dialog.wants)));
  // Whoever writes the file asks before it replaces one, in the suite's words, whatever the screen.
  if (dialog.wants == Wants::new_file) {
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (dialog.wants != Wants::folder) {
    QStringList filters;
    for (const FileMask& mask : dialog.masks) filters << filter_for(mask);
    box.setNameFilters(filters);
  }
  if (folder_exists(dialog.proposal)) {
    box.setDirectory(QDir::current().absoluteFilePath(qstring(native_path(dialog.proposal))));
  } else if (!dialog.proposal.empty() && !contains(dialog.proposal, "*")) {
    box.selectFile(qstring(native_path(dialog.proposal)));
  }
  if (box.exec() != QDialog::Accepted) return {};

  // The columns that keep a path are narrow, and a workspace may move.
  std::vector<std::string> names;
  for (const QString& name : box.selectedFiles()) {
    // With /data/a as the current folder, /data/a/x.txt becomes "./x.txt" and the folder itself
    // ".", while /data/b.txt would be "../b.txt" and so keeps its absolute path.
    const QString relative = QDir::current().relativeFilePath(name);
    const QString inside = relative == "." ? relative : "./" + relative;
    names.push_back((relative.startsWith("..") ? name : inside).toStdString());
  }
  return names;
}

}  // namespace quor
