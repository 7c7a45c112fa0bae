#include "frame/process_log.h"

#include "frame/lifecycle.h"
#include "frame/shell.h"
#include "platform/suite/vord.h"
#include "platform/system/encoding.h"
#include "platform/system/files.h"

namespace quor {
namespace {

constexpr std::size_t line_width = 1500;
constexpr std::size_t most_unwritten = 1 << 16;

thread_local ProcessLog* current_log = nullptr;

}  // namespace

ProcessLog::ProcessLog(std::string_view title) : outer_(std::exchange(current_log, this)) {
  add_header(title);
  add_header(concat("        El Usuario ", vord::glo.usuario, " De la Empresa ", clip(vord::glo.empresa)));
  flush();
}

ProcessLog::~ProcessLog() {
  flush();
  current_log = outer_;
}

void ProcessLog::add_header(std::string_view line) {
  unwritten_.append(to_windows_1252(clip(left(line, line_width)))).append(crlf);
  if (unwritten_.size() > most_unwritten) flush();
}

void ProcessLog::show() {
  if (!has_entries_) {
    unwritten_.clear();
    on_disk_ = Existing::replace;
  }
  flush();
  if (failure_)
    return active_error_manager().report("No se pudo escribir el registro del proceso|" + failure_->describe());
  if (has_entries_) o_ejecuta(vord::rru_file);
}

// A failure waits for show(): the process may be inside a transaction, where no box should open.
void ProcessLog::flush() noexcept {
  if (unwritten_.empty() && on_disk_ == Existing::keep) return;
  try {
    write_in_place(vord::rru_file, unwritten_, on_disk_);
    on_disk_ = Existing::keep;
  } catch (const FileError& error) {
    failure_ = error;
  }
  unwritten_.clear();
}

void log_line(std::string_view line) {
  if (current_log == nullptr) return;
  current_log->has_entries_ = true;
  current_log->add_header(line);
}

}  // namespace quor
