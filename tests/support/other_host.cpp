/*
 * Starts a host in a process of its own and reads its transcript through a named pipe, which is
 * also what makes it wait. Each pause in the script becomes a long line of marks: reading stops at
 * the first mark, and the host stays blocked until the next call reads the rest.
 */
#include "support/other_host.h"

#include <sys/stat.h>

#include <limits>

#include "platform/system/files.h"
#include "platform/system/programs.h"
#include "platform/system/text.h"
#include "support/scratch.h"

namespace quor {
namespace {

constexpr char pause_mark = '\f';

int hosts_started = 0;

// A pause prints a line far longer than a pipe holds, so the host can't go on until the test reads the rest of it.
std::string with_pauses(std::string_view script) {
  std::vector<std::string> lines = split(script, "\n");
  for (std::string& line : lines) {
    if (trim(line) != "pause") continue;
    // Four columns of 50,000 make 200,000 bytes, against the 65,536 that a pipe holds on Linux by
    // default.
    line = concat("sql SELECT t, t, t, t FROM (SELECT '", std::string(50'000, pause_mark), "' AS t) AS pausa");
  }
  return join(lines, "\n");
}

}  // namespace

OtherHost::OtherHost(const std::string& database_url, std::string_view script)
    : name_(concat(".host", ++hosts_started)) {
  const Program host{.arguments = {QUOR_BUILD_DIR "/quor-host", "--db", database_url, "--script", name_ + ".script"},
                     .output = name_ + ".pipe",
                     .errors = name_ + ".errors"};
  put_file(host.arguments.back(), with_pauses(script));
  ::mkfifo(host.output.c_str(), 0600);
  // Must come before the open, which blocks until the pipe is opened for writing.
  status_ = std::async(std::launch::async, run_program, host, std::chrono::minutes(3));
  transcript_.open(host.output);
}

std::string OtherHost::play_to_pause() {
  // The first call has no pause behind it and so skips nothing.
  if (std::exchange(has_played_, true)) transcript_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  std::string played;
  std::getline(transcript_, played, pause_mark);
  if (!transcript_.eof() || !status_.valid()) return played;
  // get() leaves the future invalid, which ends the loop in play_to_end.
  const int status = status_.get().value_or(-1);
  return status == 0 ? played : concat(played, "failed with ", status, ": ", read_file(name_ + ".errors").value_or(""));
}

std::string OtherHost::play_to_end() {
  std::string played;
  while (status_.valid()) played += play_to_pause();
  return played;
}

}  // namespace quor
