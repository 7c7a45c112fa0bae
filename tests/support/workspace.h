#pragma once

#include <gmock/gmock.h>

#include "platform/system/files.h"
#include "support/faults.h"
#include "support/scratch.h"

namespace quor {

// A test in a folder and a database of its own, signed in as the database's creator.
class Workspace : public testing::Test {
 protected:
  Workspace();

  // Plays a script on the module, after `first` when there is one, and gives the transcript.
  // A script that fails adds "failed at LINE: REASON"; one that ends the program adds "ended".
  std::string play(std::string_view script, const std::function<void()>& first = {});
  void load_sample();

  // Rows on lines, cells between "|".
  static std::string query(std::string_view statement);
  // Decoded, with LF for CR LF; "<missing>" when there is no such file.
  static std::string text_of(std::string_view path);

  Fault fail_operation(int nth) const { return {nth, connector_for(scratch_.database_url())}; }
  StatementLog note_writes() const { return {connector_for(scratch_.database_url()), writes()}; }
  StatementLog note_scans() const { return {connector_for(scratch_.database_url()), scans()}; }

  Scratch scratch_;
};

}  // namespace quor
