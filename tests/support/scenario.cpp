// Runs one scenario through the real host, in a fresh folder:  quor-scenario FILE [--widgets]
//
// A scenario is a script with the transcript that it must give, followed by files:
//
//   #! sample              start from the sample workspace, loaded
//   #! status 1            the host's exit status, when it isn't 0
//   call vask:BrwFRF
//   > window Funciones     the next line of the transcript; "..." in it stands for any text, " ⇥ " for a tab
//   > ...                  any number of lines
//   -- file dir/name --    the lines that follow are written there first
//   -- expect dir/name --  they must be the file's afterwards, in Windows-1252 with CR LF; "..." works here too
//   -- absent dir/name --  there must be no such file afterwards

#include <iostream>
#include <span>

#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/text.h"
#include "support/scratch.h"

namespace quor {
namespace {

using Lines = std::vector<std::string>;

struct Expected {
  int line;
  std::string text;
};

struct Section {
  std::string kind;
  std::string path;
  std::vector<Expected> lines;
};

struct Scenario {
  Lines script;
  std::vector<Expected> transcript;
  std::vector<Section> files;
  bool from_sample = false;
  int status = 0;
};

Scenario parse(const Lines& lines) {
  Scenario scenario;
  for (int number = 0; const std::string& line : lines) {
    ++number;
    if (line.starts_with("-- ") && line.ends_with(" --")) {
      const std::string header = line.substr(3, line.size() - 6);
      scenario.files.push_back({header.substr(0, header.find(' ')), header.substr(header.find(' ') + 1)});
    } else if (!scenario.files.empty()) {
      scenario.files.back().lines.push_back({number, line});
    } else if (line.starts_with('>')) {
      scenario.transcript.push_back({number, replace_all(mid(line, 2), " ⇥ ", "\t")});
      scenario.script.emplace_back();  // so that the script keeps its line numbers
    } else {
      if (line == "#! sample") scenario.from_sample = true;
      if (line.starts_with("#! status ")) scenario.status = static_cast<int>(to_integer(mid(line, 10)));
      scenario.script.push_back(line);
    }
  }
  return scenario;
}

bool line_matches(std::string_view line, std::string_view pattern) {
  const auto gap = pattern.find("...");
  if (gap == std::string_view::npos) return line == pattern;
  if (!line.starts_with(pattern.substr(0, gap))) return false;
  for (std::size_t at = gap; at <= line.size(); ++at) {
    if (line_matches(line.substr(at), pattern.substr(gap + 3))) return true;
  }
  return false;
}

// The first expectation that can't be met; one past the last when lines are left over.
std::optional<std::size_t> first_unmet(const Lines& lines, const std::vector<Expected>& expected) {
  std::vector<bool> reachable(lines.size() + 1);  // by the number of lines used so far
  reachable[0] = true;
  for (std::size_t step = 0; step < expected.size(); ++step) {
    std::vector<bool> next(reachable.size());
    for (std::size_t used = 0; used < next.size(); ++used) {
      next[used] = expected[step].text == "..."
                       ? reachable[used] || (used > 0 && next[used - 1])
                       : used > 0 && reachable[used - 1] && line_matches(lines[used - 1], expected[step].text);
    }
    if (std::ranges::count(next, true) == 0) return step;
    reachable = std::move(next);
  }
  return reachable.back() ? std::nullopt : std::optional(expected.size());
}

class Run {
 public:
  Run(std::string name, bool widgets) : name_(std::move(name)), widgets_(widgets) {}

  bool passes(const Scenario& scenario) {
    if (scenario.from_sample) load_sample();
    for (const Section& file : scenario.files) {
      if (file.kind == "file") write_input(file);
    }
    put_file(".script", join(scenario.script, "\n"));
    play(".script", widgets_, scenario.status);
    Lines transcript = read_lines(".transcript").value();
    for (std::string& line : transcript) line.resize(clip(line).size());
    compare("the transcript", transcript, scenario.transcript);
    for (const Section& file : scenario.files) check_output(file);
    return passed_;
  }

 private:
  void load_sample() {
    std::string all;
    for (const std::string& script : scratch_.copy_sample()) all += read_file(script).value();
    put_file(".script", all);
    play(".script", false, 0);
  }

  static void write_input(const Section& file) {
    Lines lines(file.lines.size());
    std::ranges::transform(file.lines, lines.begin(), &Expected::text);
    put_file(file.path, encode_lines(lines));
  }

  void play(const std::string& script, bool widgets, int wanted_status) {
    Program host{.arguments = {QUOR_BUILD_DIR "/quor-host", "--db", scratch_.database_url(), "--script", script},
                 .output = ".transcript",
                 .errors = ".errors"};
    if (widgets) host.arguments.emplace_back("--widgets");
    const int status = run_program(host, std::chrono::minutes(3)).value_or(-1);
    if (status != wanted_status)
      fail(concat(": the host ended with status ", status, '\n', read_file(".errors").value_or("")));
  }

  void check_output(const Section& file) {
    const auto bytes = read_file(file.path);
    if (file.kind == "file" || bytes.has_value() != (file.kind == "expect")) {
      if (file.kind != "file") fail(concat(": ", file.path, bytes ? " should not exist" : " is missing"));
    } else if (bytes) {
      const Lines lines = read_lines(file.path).value();
      if (*bytes != encode_lines(lines)) fail(concat(": ", file.path, " is not Windows-1252 with CR LF"));
      compare(file.path, lines, file.lines);
    }
  }

  void compare(std::string_view what, const Lines& lines, const std::vector<Expected>& expected) {
    const auto unmet = first_unmet(lines, expected);
    if (!unmet) return;
    fail(*unmet < expected.size()
             ? concat(':', expected[*unmet].line, ": expected in ", what, "\n- ", expected[*unmet].text)
             : concat(": more lines than expected in ", what));
    for (const std::string& line : lines) std::cout << "+ " << replace_all(line, "\t", " ⇥ ") << '\n';
  }

  void fail(std::string_view why) {
    std::cout << name_ << why << '\n';
    passed_ = false;
  }

  std::string name_;
  bool widgets_;
  Scratch scratch_;
  bool passed_ = true;
};

}  // namespace
}  // namespace quor

int main(int count, char** arguments) {
  const auto lines = count > 1 ? quor::read_lines(arguments[1]) : std::nullopt;
  if (!lines) {
    std::cout << "usage: quor-scenario FILE [--widgets]\n";
    return 2;
  }
  return quor::Run(arguments[1], count > 2).passes(quor::parse(*lines)) ? 0 : 1;
}
