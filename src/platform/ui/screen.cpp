/*
 * Holds the one Screen pointer of the process, without owning it, and throws std::logic_error when
 * it is asked for while null.
 */
#include "platform/ui/screen.h"

namespace quor {
namespace {

Screen* screen_in_use = nullptr;

}  // namespace

Screen& screen() {
  if (screen_in_use == nullptr) throw std::logic_error("the host has set no Screen");
  return *screen_in_use;
}

void use_screen(Screen* screen) { screen_in_use = screen; }

}  // namespace quor
