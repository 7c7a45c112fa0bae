/*
 * Turns an Icon into a QIcon, and a number of characters into a width in pixels. Both ask the
 * running application for its theme, style or fonts, so a QApplication must exist first.
 */
#include "desktop/look.h"

#include <QApplication>
#include <QStyle>

namespace quor {
namespace {

struct IconSource {
  Icon icon;
  const char* theme_name;
  QStyle::StandardPixmap fallback;
};

// icon_for takes the first match, and returns an empty QIcon for an icon that has no entry here.
constexpr IconSource icon_sources[] = {
    {Icon::accept, "dialog-ok", QStyle::SP_DialogApplyButton},
    {Icon::cancel, "dialog-cancel", QStyle::SP_DialogCancelButton},
    {Icon::exit, "application-exit", QStyle::SP_DialogCloseButton},
    {Icon::help, "help-contents", QStyle::SP_MessageBoxQuestion},
    {Icon::insert, "list-add", QStyle::SP_FileIcon},
    {Icon::change, "document-properties", QStyle::SP_FileDialogDetailedView},
    {Icon::remove, "edit-delete", QStyle::SP_TrashIcon},
    {Icon::select, "dialog-apply", QStyle::SP_DialogApplyButton},
    {Icon::search, "edit-find", QStyle::SP_FileDialogContentsView},
    {Icon::print, "document-print", QStyle::SP_FileDialogListView},
    {Icon::run, "system-run", QStyle::SP_MediaPlay},
    {Icon::save, "document-save", QStyle::SP_DialogSaveButton},
    {Icon::open, "document-open", QStyle::SP_DialogOpenButton},
    {Icon::keywords, "insert-text", QStyle::SP_FileDialogInfoView},
    {Icon::connectors, "insert-link", QStyle::SP_FileLinkIcon},
};

}  // namespace

QIcon icon_for(Icon icon) {
  const auto* const source = std::ranges::find(icon_sources, icon, &IconSource::icon);
  if (source == std::end(icon_sources)) return {};
  return QIcon::fromTheme(source->theme_name, QApplication::style()->standardIcon(source->fallback));
}

// Codes are typed in capitals, and a short one may be all wide letters.
int width_of(const QWidget& widget, std::size_t characters) {
  const QFontMetrics metrics = widget.fontMetrics();
  // The limit comes before the cast, so a huge count can't overflow the int.
  const int count = static_cast<int>(std::min<std::size_t>(characters, 1000));
  const int wide = std::min(count, 8);
  // Up to eight characters count as M and the rest as 0: 20 characters take 8 widths of M and 12
  // of 0, while 5 take 5 of M.
  return (wide * metrics.horizontalAdvance('M')) + ((count - wide) * metrics.horizontalAdvance('0'));
}

}  // namespace quor
