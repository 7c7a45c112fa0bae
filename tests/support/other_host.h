#pragma once

#include <fstream>
#include <future>
#include <optional>
#include <string>

namespace quor {

// A real host that plays a script in the current folder while the test goes on. At a line "pause" it stands still,
// with its windows open, until the test asks for more.
class OtherHost {
 public:
  OtherHost(const std::string& database_url, std::string_view script);

  // Each gives the transcript since the last pause. A host that fails adds its complaint.
  std::string play_to_pause();
  std::string play_to_end();

 private:
  std::string name_;
  bool has_played_ = false;
  std::future<std::optional<int>> status_;
  std::ifstream transcript_;  // closed first, which ends a host that is still pausing
};

}  // namespace quor
