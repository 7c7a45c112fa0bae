#pragma once

#include "platform/system/documents/printout.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window.h"

namespace quor {

// Something the user did.
struct Event {
  enum class Type : std::uint8_t {
    accepted,           // `text` was typed or picked, and the control left
    edited,             // the same, but it is only to be stored
    pressed,            // a button or a tab
    selected,           // `row` of a list was highlighted
    activated,          // the highlighted row was double-clicked
    heading_clicked,    // `row` is the column
    first_row_clicked,  // with Shift held; `row` is the column
    more_before,        // a list was scrolled to an end of the rows at hand
    more_after,
    dragged_to_start,  // its scroll bar was dragged all the way
    dragged_to_end,
    key,  // `text` names it: "enter", "alt+f11", "a"
    timer,
    closed,  // the close box
  };

  Type type;
  Control* control = nullptr;
  std::string text;
  int row = 0;
};

// Shows windows and boxes to a user, or to whatever stands in for one.
// It reads a window only during a call, on behalf of the thread that owns the window.
class Screen {
 public:
  virtual ~Screen() = default;

  // On each thread, windows close in the reverse of the order in which they opened.
  virtual void open(Window& window) = 0;
  virtual void close(Window& window) noexcept = 0;
  // Shows the window as it is now, and waits.
  virtual Event next_event(Window& window) = 0;

  // During a long process: shows the window as it is now, and takes no input but a cancel.
  virtual void repaint(Window& window) = 0;
  virtual bool interrupted(Window& window) = 0;

  virtual Answer ask(const Message& question) = 0;
  // The stop box. False: the user wants to end the program.
  virtual bool goes_on_after(std::string_view text) = 0;
  virtual std::vector<std::string> choose_files(const FileDialog& dialog) = 0;
  virtual std::optional<std::string> popup(const std::vector<MenuItem>& items) = 0;
  virtual void set_clipboard(std::string_view text) = 0;
  // The file exists. Gives a shell_result.
  virtual int open_document(std::string_view file) = 0;

  // False when the user backs out. Throws FileError.
  virtual bool print_pages(const Printout& printout, const PrinterSettings& printer) = 0;
  // Fitted into so many pixels. Nothing when the file is no image.
  virtual std::optional<Bitmap> read_image(std::string_view file, Size size) = 0;
  // Opens a new message in the user's mail program. False when that fails.
  virtual bool mail(std::string_view subject, const std::vector<std::string>& attachments) = 0;
};

// The host sets the Screen before it calls a procedure, and keeps it alive.
Screen& screen();
void use_screen(Screen* screen);

}  // namespace quor
