#include "platform/system/programs.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/system/disk.h"
#include "platform/system/text.h"
#include "platform/system/trust.h"

namespace quor {
namespace {

using namespace std::chrono_literals;

// As the shell seeks it, but a program that another account could have put in its place is refused.
std::string program_file(const std::string& name) {
  if (name.find('/') != std::string::npos) return trusted_path(name);
  const char* const search_path = std::getenv("PATH");
  for (const std::string& folder : split(search_path != nullptr ? search_path : "/usr/bin:/bin", ":")) {
    const std::string candidate = concat(folder.empty() ? "." : folder, '/', name);
    struct stat status{};
    const bool runs =
        ::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(candidate.c_str(), X_OK) == 0;
    if (runs) return trusted_path(candidate);
  }
  throw FileError(name, ENOENT);
}

// The program leads a process group of its own, so that it can be stopped together with its children.
pid_t spawn(const Program& program) {
  std::vector<std::string> words = program.arguments;
  const std::string file = program_file(words.at(0));
  std::vector<char*> arguments(words.size() + 1, nullptr);
  std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, program.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, program.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, program.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (!program.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, program.folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

  pid_t child = 0;
  const int error = posix_spawn(&child, file.c_str(), &actions, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw FileError(words[0], error);
  return child;
}

std::optional<int> wait_for(pid_t child, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (auto pause = 100us;; pause = std::min<std::chrono::microseconds>(pause * 2, 10ms)) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) != 0)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(pause);
  }
}

void reap(pid_t child) { TEMP_FAILURE_RETRY(::waitpid(child, nullptr, 0)); }

}  // namespace

std::optional<int> run_program(const Program& program, std::chrono::milliseconds limit) {
  const pid_t child = spawn(program);
  const auto status = wait_for(child, limit);
  if (!status) {
    ::kill(-child, SIGKILL);
    reap(child);
  }
  return status;
}

std::optional<int> start_program(const Program& program, std::chrono::milliseconds patience) {
  const pid_t child = spawn(program);
  const auto status = wait_for(child, patience);
  if (!status) std::thread(reap, child).detach();
  return status;
}

std::string account_name() { return account_name(::geteuid()); }

std::string account_name(uid_t id) {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> texts;
  ::getpwuid_r(id, &entry, texts.data(), texts.size(), &found);
  return found != nullptr ? found->pw_name : std::to_string(id);
}

}  // namespace quor
