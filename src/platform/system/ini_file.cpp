#include "platform/system/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace quor {
namespace {

// Other programs keep their entries here too, so each line holds on to its bytes.
struct Line {
  std::string text;
  std::string bytes;
  std::string ending;  // as bytes; the last line may have none
};
using Lines = std::vector<Line>;

struct Contents {
  Encoding encoding;
  Lines lines;
};

// A line ends in CR LF, LF, or a CR alone, as old editors wrote them.
Lines split_lines(std::string_view bytes, const Encoding& encoding) {
  const std::string return_unit = encoding.encode("\r");
  const std::string feed_unit = encoding.encode("\n");
  const std::size_t unit = feed_unit.size();
  const auto is = [&](std::size_t at, std::string_view wanted) { return bytes.substr(at, unit) == wanted; };
  Lines lines;
  while (!bytes.empty()) {
    std::size_t end = 0;
    while (end < bytes.size() && !is(end, feed_unit) && !is(end, return_unit)) end += unit;
    std::size_t next = std::min(end + unit, bytes.size());
    if (is(end, return_unit) && is(next, feed_unit)) next += unit;
    const std::string_view body = bytes.substr(0, end);
    lines.push_back({encoding.decode(body), std::string(body), std::string(bytes.substr(end, next - end))});
    bytes.remove_prefix(next);
  }
  return lines;
}

Contents read_contents(std::string_view path) {
  const std::string bytes = file_exists(path) ? read_file(path).value_or("") : "";
  const Encoding encoding = encoding_of(bytes);
  return {encoding, split_lines(std::string_view(bytes).substr(encoding.mark.size()), encoding)};
}

std::string bytes_of(const Contents& contents) {
  std::string bytes(contents.encoding.mark);
  for (const Line& line : contents.lines) bytes.append(line.bytes).append(line.ending);
  return bytes;
}

bool is_header(const Line& line) { return trim(line.text).starts_with('['); }

// The lines between a section's header and the next header; nothing when the section is missing.
std::optional<std::ranges::subrange<Lines::iterator>> body_of(Lines& lines, std::string_view section) {
  const std::string wanted = concat('[', section, ']');
  const auto header = std::ranges::find_if(lines, [&](const Line& line) { return same_name(trim(line.text), wanted); });
  if (header == lines.end()) return std::nullopt;
  return std::ranges::subrange(header + 1, std::find_if(header + 1, lines.end(), is_header));
}

auto has_key(std::string_view key) {
  return [key](const Line& line) {
    return contains(line.text, "=") && same_name(trim(line.text.substr(0, line.text.find('='))), key);
  };
}

// A line break would start an entry of its own.
Line new_line(std::string text, const Encoding& encoding) {
  std::ranges::replace_if(text, [](char byte) { return byte == '\r' || byte == '\n'; }, ' ');
  return {text, encoding.encode(text)};
}

// It ends as the line before it does. Gives the place after it.
Lines::iterator insert(Contents& contents, Lines::iterator place, std::string text) {
  Line line = new_line(std::move(text), contents.encoding);
  line.ending = contents.encoding.encode(crlf);
  if (place != contents.lines.begin()) {
    std::string& before = std::prev(place)->ending;
    if (before.empty()) before = line.ending;
    line.ending = before;
  }
  return contents.lines.insert(place, std::move(line)) + 1;
}

// Writers take turns, in this process or another. The lock is the folder's, since the file itself is replaced.
Descriptor wait_for_turn(std::string_view path) {
  Descriptor folder(::open(concat(native_path(folder_of(path)), '.').c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) TEMP_FAILURE_RETRY(::flock(folder.number(), LOCK_EX));
  return folder;
}

}  // namespace

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const {
  Lines lines = read_contents(path_).lines;
  if (const auto body = body_of(lines, section)) {
    const auto entry = std::ranges::find_if(*body, has_key(key));
    if (entry != body->end()) return std::string(trim(entry->text.substr(entry->text.find('=') + 1)));
  }
  return std::string(fallback);
}

void IniFile::put(std::string_view section, std::string_view key, std::string_view value) const {
  const Descriptor turn = wait_for_turn(path_);
  Contents contents = read_contents(path_);
  const std::string entry = concat(key, '=', value);
  const auto body = body_of(contents.lines, section);
  if (!body) {
    insert(contents, insert(contents, contents.lines.end(), concat('[', section, ']')), entry);
  } else if (const auto old = std::ranges::find_if(*body, has_key(key)); old == body->end()) {
    insert(contents, body->begin(), entry);
  } else if (Line line = new_line(entry, contents.encoding); line.text != old->text) {
    old->bytes = std::move(line.bytes);
  } else {
    return;
  }
  write_file(path_, bytes_of(contents));
}

}  // namespace quor
