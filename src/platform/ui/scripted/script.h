// A script stands in for the user: one action a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialogs.h"

namespace quor {

// An action that a user could not have done. Like the user's own EndProgram, it unwinds to the host.
struct ScriptFailure : EndProgram {
  int line;
  std::string reason;
};

struct Action {
  [[noreturn]] void fail(std::string reason) const { throw ScriptFailure{{}, line, std::move(reason)}; }

  // The first word of the arguments, and the rest of the line as it stands.
  std::string_view first() const { return std::string_view(arguments).substr(0, arguments.find(' ')); }
  std::string_view rest() const {
    return std::string_view(arguments).substr(std::min(first().size() + 1, arguments.size()));
  }

  int line = 0;
  std::string verb;
  std::string arguments;
};

class Script {
 public:
  explicit Script(const std::vector<std::string>& lines);

  // Null at the end.
  const Action* peek() const { return next_ < actions_.size() ? &actions_[next_] : nullptr; }
  const Action& take() { return actions_[next_++]; }
  // Blames the next action, or the last one when none is left.
  [[noreturn]] void fail(std::string reason) const;

 private:
  std::vector<Action> actions_;
  std::size_t next_ = 0;
};

}  // namespace quor
