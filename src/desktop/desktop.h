// All that a host needs of the desktop. No Qt shows here.
#pragma once

#include <memory>

#include "platform/ui/scripted/scripted_screen.h"

class QApplication;

namespace quor {

// Qt runs while this lives. Make it on the main thread, and let it outlive its Screens.
class Desktop {
 public:
  static bool has_display();

  // Without a display it draws off screen. Qt can't recover from a display that it fails to reach: `give_up` is
  // then called instead of its abort, and must not return.
  explicit Desktop(void (*give_up)());
  ~Desktop();

  std::unique_ptr<Screen> make_screen() const;
  std::unique_ptr<ScriptedScreen> make_player(Script script, ScriptedScreen::Caller caller,
                                              std::ostream& transcript) const;
  // A player with no widgets, which needs no Desktop.
  static std::unique_ptr<ScriptedScreen> make_plain_player(Script script, ScriptedScreen::Caller caller,
                                                           std::ostream& transcript);

 private:
  std::unique_ptr<QApplication> application_;
};

}  // namespace quor
