/*
 * Reduces a module's source to the lines worth scanning. read() decodes the file, splits it and
 * passes each line to take(), which appends what passes_over() lets through to two long strings,
 * as written and in capitals. Lines must come in source order, since the start flag and the log
 * block flag carry over from one to the next.
 */
#include "inventory/module_code.h"

#include "frame/process_log.h"
#include "platform/system/encoding.h"
#include "platform/system/files.h"

namespace quor {

// Whatever editor wrote it: UTF-16, a lone CR at line ends, wide lines. What can't be read is logged.
ModuleCode ModuleCode::read(std::string_view path) {
  ModuleCode code;
  const auto bytes = LineReader::open(path) ? read_file(path) : std::nullopt;
  if (!bytes) return code;
  const Encoding encoding = encoding_of(*bytes);
  std::string_view text = std::string_view(*bytes).substr(encoding.mark.size());
  // UTF-16 is decoded whole before it is split, because its line ends are wider than a byte.
  // `text` then views `decoded`, which has to outlive the loop.
  const bool is_utf16 = encoding.decode != &decode;
  const std::string decoded = is_utf16 ? encoding.decode(text) : "";
  if (is_utf16) text = decoded;
  for (std::size_t number = 1; !text.empty(); ++number) {
    const auto line_end = std::ranges::find_if(text, [](char byte) { return byte == '\r' || byte == '\n'; });
    const auto end = static_cast<std::size_t>(line_end - text.begin());  // find_first_of asks memchr for each byte
    const std::string line = decode(text.substr(0, end));
    if (line.find('\0') != nowhere) {  // not a text file
      log_line(concat(path, ": la línea ", number, " tiene un byte nulo y el resto no se lee"));
      break;
    }
    if (length(line) > line_width)
      log_line(concat(path, ": la línea ", number, " se cortó a ", line_width, " caracteres"));
    if (!code.take(left(line, line_width))) break;
    // A last line without a line end has `end` equal to the remaining size, so one more would
    // overrun without the min.
    text.remove_prefix(std::min(text.size(), end + (text.substr(end).starts_with("\r\n") ? 2 : 1)));
  }
  return code;
}

bool ModuleCode::take(std::string_view text) {
  if (text.find('\0') != nowhere) return false;  // not a text file
  const std::string capitals = upper(clip(text));
  const SourceLine line{clip(text), capitals};
  if (std::exchange(at_start_, false) && begins_main_program(line)) return false;
  if (passes_over(line)) return true;
  written_ += line.written;
  capitals_ += line.capitals;
  ends_.push_back(written_.size());
  return true;
}

bool ModuleCode::passes_over(const SourceLine& line) {
  if (line.written.empty() || line.written.starts_with('!')) return true;
  if (line.has("RRU:NOMBRE")) {
    in_log_block_ = true;
    return true;
  }
  if (!in_log_block_) return line.has("INCLUDE(");
  // The line that closes the block is still left out; the flag only affects the next one.
  in_log_block_ = !line.has("ADD(RRU") && !line.has("END");
  return true;
}

std::vector<SourceLine> ModuleCode::lines() const& {
  std::vector<SourceLine> all;
  all.reserve(ends_.size());
  for (std::size_t start = 0; const std::size_t end : ends_) {
    // One set of offsets serves both strings, so a line must be as long in capitals as written.
    // Ends 3 and 5 give views of 3 characters at 0 and 2 at 3. Empty lines are not kept, so
    // `start` is in range.
    all.push_back({{&written_[start], end - start}, {&capitals_[start], end - start}});
    start = end;
  }
  return all;
}

}  // namespace quor
