/*
 * Starts other programs with posix_spawn and follows them to their end. The three public ways to
 * start one go through spawn, which finds the file, checks where output and errors may go and
 * builds the environment. The process number it returns is then the caller's to wait for: wait_for
 * polls it against a limit, and a program still running after that is either killed with its group
 * and reaped, or left to a thread that reaps it. When output is wanted, a pipe is drained before
 * the wait, under the same deadline.
 */
#include "platform/system/programs.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/system/disk.h"
#include "platform/system/text.h"
#include "platform/system/trust.h"

namespace quor {
namespace {

using namespace std::chrono_literals;

// libpq reads these from the environment, and nothing that the module starts has a use for them. The file of
// passwords that PGPASSFILE names is not one: only its owner may read it.
constexpr std::string_view connection_secrets[] = {"PGPASSWORD"};

// Where a relative or empty entry would lead depends on the folder that a program happens to be in.
std::vector<std::string> path_folders() {
  const char* const search_path = std::getenv("PATH");
  std::vector<std::string> folders = split(search_path != nullptr ? search_path : "/usr/bin:/bin", ":");
  std::erase_if(folders, [](const std::string& folder) { return !folder.starts_with('/'); });
  return folders;
}

std::vector<std::string> environment() {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry = *variable;
    const std::string_view name = entry.substr(0, entry.find('='));
    const bool secret = std::ranges::find(connection_secrets, name) != std::end(connection_secrets);
    if (!secret && name != "PATH") variables.emplace_back(entry);
  }
  variables.push_back("PATH=" + join(path_folders(), ":"));
  return variables;
}

// Ends with the null that posix_spawn looks for. The pointers borrow from the words, which must
// outlive them and stay unchanged.
std::vector<char*> pointers_to(std::vector<std::string>& words) {
  std::vector<char*> pointers(words.size() + 1, nullptr);
  std::ranges::transform(words, pointers.begin(), [](std::string& word) { return word.data(); });
  return pointers;
}

// Refuses a file for a program's output or errors anywhere but in a folder that only this account may enter.
void check_private(const std::string& file) {
  if (file == "/dev/null") return;
  const std::string folder = std::filesystem::path(file).parent_path().string();
  struct stat status{};
  // lstat, so that a link to a private folder doesn't pass for one. The mode may hold no bit for
  // group or others: 0700 passes, 0750 doesn't.
  const bool private_folder = ::lstat(folder.empty() ? "." : folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                              status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
  if (!private_folder) throw FileError(file, EACCES);
}

// The program leads a process group of its own, so that it can be stopped together with its children. Its standard
// output goes to `output` when that is open.
pid_t spawn(const Program& program, const Descriptor& output = Descriptor(-1)) {
  if (!output) check_private(program.output);
  check_private(program.errors);
  std::vector<std::string> words = program.arguments;
  // Only the file to run is resolved; the program still sees the name it was given as its first
  // argument.
  const std::string file = program_file(words.at(0));
  std::vector<std::string> variables = environment();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, program.input.c_str(), O_RDONLY, 0);
  if (output) {
    // The copy made by dup2 stays open in the new program, while the pipe's own ends close there
    // by O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, output.number(), STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, program.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, program.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order they were added. The change of folder comes after the opens, so
  // relative paths lead from this process's folder, the one that check_private looked at.
  if (!program.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, program.folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // With the group number left at 0, the child's own number becomes the group's, which is what
  // kill(-child) relies on.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

  pid_t child = 0;
  const int error = posix_spawn(&child, file.c_str(), &actions, &attributes, pointers_to(words).data(),
                                pointers_to(variables).data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw FileError(words[0], error);
  return child;
}

std::optional<int> wait_for(pid_t child, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The pause doubles from 100 µs up to 10 ms, so a short program is noticed quickly and a long
  // one costs little.
  for (auto pause = 100us;; pause = std::min<std::chrono::microseconds>(pause * 2, 10ms)) {
    int status = 0;
    // Looked at before the deadline is, so even a limit of zero or less gets one look. A program
    // ended by a signal gives 128 plus its number: 137 for SIGKILL, which is 9.
    if (::waitpid(child, &status, WNOHANG) != 0)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(pause);
  }
}

void reap(pid_t child) { TEMP_FAILURE_RETRY(::waitpid(child, nullptr, 0)); }

// Stops the program and its children when it isn't done within the limit.
std::optional<int> wait_or_stop(pid_t child, std::chrono::milliseconds limit) {
  const auto status = wait_for(child, limit);
  // No status means that the child hasn't been reaped, so its number can't have passed to another
  // process before the kill.
  if (!status) {
    ::kill(-child, SIGKILL);
    reap(child);
  }
  return status;
}

// Until the program closes its output, `most` bytes are past, or the deadline is.
void read_output(const Descriptor& pipe, Output& output, std::size_t most,
                 std::chrono::steady_clock::time_point deadline) {
  std::array<char, 1 << 16> chunk;
  for (;;) {
    // Worked out anew each round, so that the deadline bounds the whole reading and not each wait.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{.fd = pipe.number(), .events = POLLIN, .revents = 0};
    if (left.count() <= 0 || TEMP_FAILURE_RETRY(::poll(&waiting, 1, static_cast<int>(left.count()))) <= 0) return;
    const ssize_t size = TEMP_FAILURE_RETRY(::read(pipe.number(), chunk.data(), chunk.size()));
    if (size <= 0) return;
    // A chunk that would pass the limit is dropped whole: with 65536 bytes held, 40000 more and a
    // limit of 100000, the output stays at 65536.
    output.too_long = output.bytes.size() + static_cast<std::size_t>(size) > most;
    if (output.too_long) return;
    output.bytes.append(chunk.data(), static_cast<std::size_t>(size));
  }
}

}  // namespace

std::string program_file(const std::string& name) {
  if (name.find('/') != std::string::npos) return trusted_path(name);
  std::vector<std::string> folders = path_folders();
  std::error_code no_link;
  folders.push_back(std::filesystem::read_symlink("/proc/self/exe", no_link).parent_path());
  for (const std::string& folder : folders) {
    const std::string candidate = concat(folder, '/', name);
    struct stat status{};
    const bool runs =
        ::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(candidate.c_str(), X_OK) == 0;
    // The first match settles it: if trusted_path throws, no later folder is tried.
    if (runs) return trusted_path(candidate);
  }
  throw FileError(name, ENOENT);
}

std::optional<int> run_program(const Program& program, std::chrono::milliseconds limit) {
  return wait_or_stop(spawn(program), limit);
}

Output run_for_output(const Program& program, std::chrono::milliseconds limit, std::size_t most) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw FileError(program.arguments.at(0), errno);
  const Descriptor reading(ends[0]);
  pid_t child = 0;
  {
    // This process must close its writing end before it reads; while it held one, the pipe would
    // never come to its end and reading would last until the deadline.
    const Descriptor writing(ends[1]);
    child = spawn(program, writing);
  }
  Output output;
  read_output(reading, output, most, deadline);
  // Otherwise the program could block on a full pipe that nobody reads, and the wait below would
  // use up the remaining time.
  if (output.too_long) ::kill(-child, SIGKILL);
  output.status = wait_or_stop(
      child, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
  // The kill may have come after the program ended by itself, so a status could be there even now.
  if (output.too_long) output.status.reset();
  return output;
}

std::optional<int> start_program(const Program& program, std::chrono::milliseconds patience) {
  const pid_t child = spawn(program);
  const auto status = wait_for(child, patience);
  // The thread only collects the exit status, without which the ended program would stay behind as
  // a zombie.
  if (!status) std::thread(reap, child).detach();
  return status;
}

std::string account_name() { return account_name(::geteuid()); }

// The name found points into texts, so it is copied out on return. An account without an entry, or
// with one too long for the buffer, goes by its number, such as "1000".
std::string account_name(uid_t id) {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> texts;
  ::getpwuid_r(id, &entry, texts.data(), texts.size(), &found);
  return found != nullptr ? found->pw_name : std::to_string(id);
}

}  // namespace quor
