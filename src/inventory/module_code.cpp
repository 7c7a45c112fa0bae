#include "inventory/module_code.h"

#include "platform/system/files.h"

namespace quor {

ModuleCode ModuleCode::read(std::string_view path) {
  ModuleCode code;
  if (auto text = LineReader::open(path, line_width)) {
    for (auto line = text->next(); line && code.take(*line);) line = text->next();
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
  in_log_block_ = !line.has("ADD(RRU") && !line.has("END");
  return true;
}

std::vector<SourceLine> ModuleCode::lines() const& {
  std::vector<SourceLine> all;
  all.reserve(ends_.size());
  for (std::size_t start = 0; const std::size_t end : ends_) {
    all.push_back({{&written_[start], end - start}, {&capitals_[start], end - start}});
    start = end;
  }
  return all;
}

}  // namespace quor
