#pragma once

#include "desktop/window_view.h"

namespace quor {

// The Screen drawn with Qt Widgets. Any thread may use it, while Qt's own thread takes events.
class DesktopScreen final : public Screen {
 public:
  void open(Window& window) override;
  void close(Window& window) noexcept override;
  Event next_event(Window& window) override;
  void repaint(Window& window) override;
  bool interrupted(Window& window) override;
  Answer ask(const Message& question) override;
  bool goes_on_after(std::string_view text) override;
  std::vector<std::string> choose_files(const FileDialog& dialog) override;
  std::optional<std::string> popup(const std::vector<MenuItem>& items) override;
  void set_clipboard(std::string_view text) override;
  int open_document(std::string_view file) override;
  bool print_pages(const Printout& printout, const PrinterSettings& printer) override;
  std::optional<Bitmap> read_image(std::string_view file, Size size) override;
  bool mail(std::string_view subject, const std::vector<std::string>& attachments) override;

  // The calling thread's top window; null when it has none.
  static WindowView* top();
};

}  // namespace quor
