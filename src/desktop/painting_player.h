#pragma once

#include <QGuiApplication>
#include <memory>

#include "platform/ui/scripted/scripted_screen.h"

namespace quor {

// A scripted Screen that really reads images and writes PDF files. It needs no display: where Qt isn't running,
// it starts it off screen for the first PDF.
class PaintingPlayer : public ScriptedScreen {
 public:
  using ScriptedScreen::ScriptedScreen;

  bool print_pages(const Printout& printout, const PrinterSettings& printer) override;
  std::optional<Bitmap> read_image(std::string_view file, Size size) override;

 private:
  std::unique_ptr<QGuiApplication> application_;
};

}  // namespace quor
