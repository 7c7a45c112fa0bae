#pragma once

#include <QPointer>

#include "desktop/desktop_screen.h"
#include "desktop/painting_player.h"

namespace quor {

// Plays a script by clicking and typing on the desktop's real widgets.
class WidgetPlayer final : public PaintingPlayer {
 public:
  using PaintingPlayer::PaintingPlayer;

  void open(Window& window) override;
  void close(Window& window) noexcept override;
  Event next_event(Window& window) override;
  void repaint(Window& window) override { desktop_.repaint(window); }
  Answer ask(const Message& question) override;
  bool goes_on_after(std::string_view text) override;
  std::optional<std::string> popup(const std::vector<MenuItem>& items) override;
  void set_clipboard(std::string_view text) override;

 private:
  std::vector<Event> perform(Window& window, const Event& intended) override;
  bool save_picture(const std::string& file) override;

  DesktopScreen desktop_;
  QPointer<QWidget> box_;  // the question or menu that is waiting for its answer
};

}  // namespace quor
