/*
 * Implements the Screen over a stack of windows that belongs to the calling thread. Work on
 * widgets goes through on_qt_thread, which runs it on Qt's thread with the caller's top window as
 * owner and returns when it is done. Results come back through variables that the work captures by
 * reference, which is sound only because the caller waits. Windows must therefore be opened and
 * closed on one thread, the last opened being closed first.
 */
#include "desktop/desktop_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>
#include <cerrno>

#include "desktop/boxes.h"
#include "desktop/look.h"
#include "desktop/painting.h"
#include "platform/system/disk.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/trust.h"

namespace quor {
namespace {

// The last one is on top. Being per thread, the list needs no lock.
thread_local std::vector<WindowView*> open_views;

bool is_qt_thread() { return QThread::currentThread() == qApp->thread(); }

// Runs `work` on Qt's thread, and hands it the caller's top window. The caller waits, so its data holds still.
void on_qt_thread(const std::function<void(WindowView*)>& work) {
  // The top window is looked up here, before the change of thread; inside the task, top() would
  // read the list of Qt's thread.
  const auto task = [&work, top = DesktopScreen::top()] { work(top); };
  // A blocking call queued from Qt's thread to itself would never return.
  if (is_qt_thread()) return task();
  QMetaObject::invokeMethod(qApp, task, Qt::BlockingQueuedConnection);
}

std::string absolute_path(std::string_view file) {
  return QFileInfo(qstring(native_path(file))).absoluteFilePath().toStdString();
}

// The desktop's openers may last as long as the program that they start, so only an early end can be a failure.
// Gives its exit status then, and -1 when the opener can't be started. One that may not be is told, as a file error.
int start_opener(std::vector<std::string> arguments) {
  try {
    // No exit status within the second counts as 0, a success.
    return start_program({.arguments = std::move(arguments)}, std::chrono::seconds(1)).value_or(0);
  } catch (const UntrustedFile&) {
    throw;
  } catch (const FileError&) {
    return -1;
  }
}

bool set_up(QPrinter& printer, int pages) {
  bool accepted = false;
  on_qt_thread([&](QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    dialog.setMinMax(1, pages);
    accepted = dialog.exec() == QDialog::Accepted;
  });
  return accepted;
}

}  // namespace

WindowView* DesktopScreen::top() { return open_views.empty() ? nullptr : open_views.back(); }

void DesktopScreen::open(Window& window) {
  WindowView* view = nullptr;
  on_qt_thread([&](WindowView* owner) {
    view = new WindowView(window, owner);
    if (owner != nullptr && !view->isModal()) owner->refresh(true);  // it waits all the same
    view->refresh(false);
  });
  // Added only now, so that the work above still got the previous window as its owner.
  open_views.push_back(view);
}

void DesktopScreen::close(Window& /*window*/) noexcept {
  // The argument is not consulted: the top window is the one that goes. Its parent is read before
  // the delete, and the list is shortened after it, because on_qt_thread takes the view from
  // there.
  on_qt_thread([](WindowView* view) {
    QWidget* const owner = view->parentWidget();
    delete view;
    if (owner != nullptr) owner->activateWindow();
  });
  open_views.pop_back();
}

Event DesktopScreen::next_event(Window& window) {
  on_qt_thread([](WindowView* view) { view->refresh(false); });
  // A window with a timer never reaches wait() below, so on Qt's thread this is where pending
  // clicks and keys get in.
  if (window.timer && is_qt_thread()) QApplication::processEvents();
  for (;;) {
    if (auto event = top()->take()) return *event;
    // With nothing to take, a timer window gets its timer event at once, and the others wait and
    // look again.
    if (window.timer) return {Event::Type::timer};
    top()->wait();
  }
}

void DesktopScreen::repaint(Window& window) {
  // The window may lie below the top one, but it must be open on this thread, since the result of
  // the search is dereferenced unchecked.
  WindowView* const view = *std::ranges::find(open_views, &window, &WindowView::shown);
  on_qt_thread([view](WindowView* /*top*/) { view->refresh(true); });
  // On Qt's thread the caller is keeping the event loop from running, so the painting is let
  // through here.
  if (is_qt_thread()) QApplication::processEvents();
}

bool DesktopScreen::interrupted(Window& /*window*/) { return top()->take_cancel(); }

Answer DesktopScreen::ask(const Message& question) {
  int button = 0;
  on_qt_thread([&](QWidget* owner) { button = make_message_box(question, owner)->exec(); });
  return answer_for(button);
}

bool DesktopScreen::goes_on_after(std::string_view text) {
  int button = 0;
  on_qt_thread([&](QWidget* owner) { button = make_stop_box(text, owner)->exec(); });
  // Escape gives Ignore, so only the button that ends the program yields false.
  return button != QMessageBox::Abort;
}

std::vector<std::string> DesktopScreen::choose_files(const FileDialog& dialog) {
  std::vector<std::string> names;
  on_qt_thread([&](QWidget* owner) { names = run_file_dialog(dialog, owner); });
  return names;
}

std::optional<std::string> DesktopScreen::popup(const std::vector<MenuItem>& items) {
  std::optional<std::string> chosen;
  on_qt_thread([&](QWidget* owner) {
    const auto menu = make_menu(items, owner);
    const bool mouse_is_away = owner != nullptr && !owner->frameGeometry().contains(QCursor::pos());
    // A menu that is dismissed gives null, and `chosen` stays empty.
    const QAction* const action = menu->exec(mouse_is_away ? owner->frameGeometry().center() : QCursor::pos());
    if (action != nullptr) chosen = action->data().toString().toStdString();
  });
  return chosen;
}

void DesktopScreen::set_clipboard(std::string_view text) {
  on_qt_thread([&](QWidget* /*owner*/) { QApplication::clipboard()->setText(qstring(text)); });
}

int DesktopScreen::open_document(std::string_view file) {
  // The exit status with which xdg-open reports a missing file. Other failures, including the -1
  // of an opener that didn't start, are told as no association.
  constexpr int no_such_file = 2;
  const int status = start_opener({"xdg-open", absolute_path(file)});
  if (status == 0) return shell_result::opened;
  return status == no_such_file ? shell_result::file_not_found : shell_result::no_association;
}

bool DesktopScreen::print_pages(const Printout& printout, const PrinterSettings& printer) {
  // A file named in the settings gets the whole printout, with no dialog.
  if (!printer.file.empty()) {
    write_pdf(printout, printer.file);
    return true;
  }
  QPrinter device(QPrinter::HighResolution);
  device.setDocName(qstring(printout.title()));
  device.setCopyCount(printer.copies);
  device.setFullPage(true);
  // Loaded before the dialog opens, so that it starts from the first page's paper.
  load_paper(device, printout.page(1).paper);
  if (!set_up(device, printout.pages())) return false;

  // Qt gives 0 for both ends when no range was picked: ten pages then print from 1 to 10, while a
  // range of 3 to 5 stays as it is. The clamp needs a printout of at least one page.
  const int last = device.toPage() == 0 ? printout.pages() : std::min(device.toPage(), printout.pages());
  const int first = std::clamp(device.fromPage(), 1, last);
  // The dialog's "print to file" writes through the module's writer too.
  if (const QString file = device.outputFileName(); !file.isEmpty()) {
    write_pdf(printout, windows_spelling(file.toStdString()), first, last);
    return true;
  }
  if (paint(device, printout, first, last)) return true;
  throw FileError((device.printerName() + device.outputFileName()).toStdString(), EIO);
}

std::optional<Bitmap> DesktopScreen::read_image(std::string_view file, Size size) { return load_bitmap(file, size); }

bool DesktopScreen::mail(std::string_view subject, const std::vector<std::string>& attachments) {
  std::vector<std::string> arguments = {"xdg-email", "--utf8", "--subject", std::string(subject)};
  // A file gets an --attach of its own, so two files add four arguments.
  for (const std::string& file : attachments) arguments.insert(arguments.end(), {"--attach", absolute_path(file)});
  return start_opener(std::move(arguments)) == 0;
}

}  // namespace quor
