#include "platform/system/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace quor {
namespace {

using Lines = std::vector<std::string>;

bool is_header(const std::string& line) { return trim(line).starts_with('['); }

// The lines between a section's header and the next header; nothing when the section is missing.
std::optional<std::ranges::subrange<Lines::iterator>> body_of(Lines& lines, std::string_view section) {
  const std::string wanted = concat('[', section, ']');
  const auto header =
      std::ranges::find_if(lines, [&](const std::string& line) { return same_name(trim(line), wanted); });
  if (header == lines.end()) return std::nullopt;
  return std::ranges::subrange(header + 1, std::find_if(header + 1, lines.end(), is_header));
}

auto has_key(std::string_view key) {
  return [key](std::string_view line) {
    return contains(line, "=") && same_name(trim(line.substr(0, line.find('='))), key);
  };
}

// A line break would start an entry of its own.
std::string on_one_line(std::string text) {
  std::ranges::replace_if(text, [](char byte) { return byte == '\r' || byte == '\n'; }, ' ');
  return text;
}

}  // namespace

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const {
  Lines all = lines();
  if (const auto body = body_of(all, section)) {
    const auto entry = std::ranges::find_if(*body, has_key(key));
    if (entry != body->end()) return std::string(trim(entry->substr(entry->find('=') + 1)));
  }
  return std::string(fallback);
}

void IniFile::put(std::string_view section, std::string_view key, std::string_view value) const {
  static std::mutex one_writer;
  const std::scoped_lock lock(one_writer);

  Lines all = lines();
  const std::string entry = on_one_line(concat(key, '=', value));
  const auto body = body_of(all, section);
  if (!body) {
    all.insert(all.end(), {on_one_line(concat('[', section, ']')), entry});
  } else if (const auto old = std::ranges::find_if(*body, has_key(key)); old == body->end()) {
    all.insert(body->begin(), entry);
  } else if (std::exchange(*old, entry) == entry) {
    return;
  }
  write_lines(path_, all);
}

// An unreadable file must not pass for an empty one, or the next write would drop its entries.
Lines IniFile::lines() const {
  auto all = read_lines(path_);
  if (!all && file_exists(path_)) throw FileError(path_, EACCES);
  return std::move(all).value_or(Lines{});
}

}  // namespace quor
