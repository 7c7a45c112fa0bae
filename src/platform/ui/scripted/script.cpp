/*
 * Turns script lines into actions, skipping blank lines and those that start with a hash, and pins
 * a failure on the action at hand.
 */
#include "platform/ui/scripted/script.h"

#include "platform/system/text.h"

namespace quor {

Script::Script(const std::vector<std::string>& lines) {
  for (int number = 0; std::string_view line : lines) {
    // Counts skipped lines too, so that failures give the line's place in the script.
    ++number;
    // On a line of blanks the search gives npos; std::min cuts it to the length, which
    // remove_prefix may not exceed.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (line.empty() || line.starts_with('#')) continue;
    // The whole line serves as arguments for a moment, to split it with first() and rest(): "Type
    // Name Ana" gives the verb "type" and the arguments "Name Ana".
    const Action words{.arguments = std::string(line)};
    actions_.push_back({number, lower(words.first()), std::string(words.rest())});
  }
}

void Script::fail(std::string reason) const {
  if (actions_.empty()) Action{}.fail(std::move(reason));
  actions_[std::min(next_, actions_.size() - 1)].fail(std::move(reason));
}

}  // namespace quor
