/*
 * Plays scripts on the module within the test's own process and gives back transcripts and table
 * contents as plain text to compare. The module keeps its state in globals, so the constructor
 * signs in and then resets them, or one test would see what another left.
 */
#include "support/workspace.h"

#include <sstream>

#include "frame/exports.h"
#include "frame/globals.h"
#include "host/module.h"
#include "platform/database/database.h"
#include "platform/suite/vord.h"
#include "platform/system/encoding.h"
#include "platform/ui/scripted/scripted_screen.h"

namespace quor {
namespace {

// Fails the test whose run replaces rows by hand.
const bool replacements_checked = [] {
  // Runs during static initialization, so the handler is in place before the first test.
  tell_replacements_by_hand([](std::string_view table) {
    ADD_FAILURE() << "rows of " << table << " deleted and added outside a Replacement";
  });
  return true;
}();

}  // namespace

Workspace::Workspace() {
  scratch_.sign_in();
  glo = {};
  for (const Schema* table : vord::tables()) table->clear_buffer();
}

std::string Workspace::play(std::string_view script, const std::function<void()>& first) {
  std::ostringstream transcript;
  const auto call = [](std::string_view name, const std::vector<std::string>& arguments) {
    return call_export(quor_export, name, arguments);
  };
  ScriptedScreen player(Script(split(script, "\n")), call, transcript);
  // The screen is set before `first` runs, so dialogs that `first` opens are answered by the
  // script and written to the transcript.
  use_screen(&player);
  try {
    if (first) first();
    player.play();
  } catch (const ScriptFailure& failure) {
    transcript << "failed at " << failure.line << ": " << failure.reason << '\n';
  } catch (const EndProgram&) {
    transcript << "ended\n";
  }
  // The player is local, so the screen must not point to it after the return.
  use_screen(nullptr);
  return transcript.str();
}

void Workspace::load_sample() {
  for (const std::string& script : scratch_.copy_sample()) {
    EXPECT_THAT(play(text_of(script)), testing::Not(testing::HasSubstr("failed at"))) << script;
  }
}

// Two rows of two cells give "EMP|1\nOTRO|2"; no rows give an empty text.
std::string Workspace::query(std::string_view statement) {
  std::vector<std::string> lines;
  for (const Values& row : run_sql(statement).rows) {
    std::vector<std::string> cells(row.size());
    std::ranges::transform(row, cells.begin(), &Value::text);
    lines.push_back(join(cells, "|"));
  }
  return join(lines, "\n");
}

std::string Workspace::text_of(std::string_view path) {
  return replace_all(decode(read_file(path).value_or("<missing>")), crlf, "\n");
}

}  // namespace quor
