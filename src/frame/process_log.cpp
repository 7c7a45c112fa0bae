#include "frame/process_log.h"

#include <sys/stat.h>

#include "frame/lifecycle.h"
#include "frame/shell.h"
#include "platform/suite/vord.h"
#include "platform/system/encoding.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

constexpr std::size_t line_width = 1500;
constexpr std::size_t most_unwritten = 1 << 16;

thread_local ProcessLog* current_log = nullptr;

// Which file the name gives now, to tell whether another run has put its log in place meanwhile.
ProcessLog::Found found_at(const std::string& native) {
  struct stat status{};
  if (::lstat(native.c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino, static_cast<std::uint64_t>(status.st_mtim.tv_sec),
          static_cast<std::uint64_t>(status.st_mtim.tv_nsec)};
}

}  // namespace

// The run's log takes the place of the last one only when it is whole, so that no other run empties it or writes
// between its lines.
ProcessLog::ProcessLog(std::string_view title)
    : outer_(std::exchange(current_log, this)), found_(found_at(native_path(vord::rru_file))) {
  try {
    file_.emplace(native_path(vord::rru_file), "", Durability::cached);
  } catch (const FileError& error) {
    failure_ = error;
  }
  add_header(title);
  add_header(concat("        El Usuario ", vord::glo.usuario, " De la Empresa ", clip(vord::glo.empresa)));
  flush();
}

// A process that ends by an exception leaves what it logged.
ProcessLog::~ProcessLog() {
  put_in_place();
  current_log = outer_;
}

void ProcessLog::add_header(std::string_view line) {
  unwritten_.append(to_windows_1252(clip(left(line, line_width)))).append(crlf);
  if (unwritten_.size() > most_unwritten) flush();
}

// A run that logged nothing empties the log that was there when it started, but not one that another run put in place
// since.
void ProcessLog::show() {
  if (!has_entries_) {
    unwritten_.clear();
    if (found_at(native_path(vord::rru_file)) != found_) file_.reset();
    if (file_) start_empty();
  }
  put_in_place();
  if (failure_)
    return active_error_manager().report("No se pudo escribir el registro del proceso|" + failure_->describe());
  if (has_entries_) o_ejecuta(vord::rru_file);
}

void ProcessLog::start_empty() noexcept {
  try {
    file_.reset();
    file_.emplace(native_path(vord::rru_file), "", Durability::cached);
  } catch (const FileError& error) {
    failure_ = error;
  }
}

// A failure waits for show(): the process may be inside a transaction, where no box should open.
void ProcessLog::flush() noexcept {
  if (unwritten_.empty() || !file_ || failure_) return unwritten_.clear();
  try {
    file_->append(std::exchange(unwritten_, {}));
  } catch (const FileError& error) {
    failure_ = error;
  }
}

// What failed leaves the log that was there.
void ProcessLog::put_in_place() noexcept {
  flush();
  if (!file_) return;
  try {
    if (!failure_) file_->put_in_place();
  } catch (const FileError& error) {
    failure_ = error;
  }
  file_.reset();
}

void log_line(std::string_view line) {
  if (current_log == nullptr) return;
  current_log->has_entries_ = true;
  current_log->add_header(line);
}

}  // namespace quor
