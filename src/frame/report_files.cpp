#include "frame/report_files.h"

#include <algorithm>
#include <cerrno>
#include <deque>

#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace quor {
namespace {

constexpr std::size_t most_unwritten = 1 << 16;

// The user agreed to replace the first copy and the list; the other copies are the module's where the earlier list
// names them.
bool may_replace(const std::string& copy, const std::vector<std::string>& listed) {
  return !file_exists(copy) ||
         std::ranges::any_of(listed, [&](std::string_view name) { return same_name(name, copy); });
}

}  // namespace

CommaFile::CommaFile(std::string_view base) : file_(native_path(concat(base, ".syt")), {}) {}

void CommaFile::add(const std::vector<std::string>& values) {
  for (const std::string& value : values) unwritten_.append(clip(value)).append(",");
  unwritten_.append(crlf);
  if (unwritten_.size() > most_unwritten) flush();
}

void CommaFile::close() {
  flush();
  file_.put_in_place();
}

void CommaFile::flush() { file_.append(to_windows_1252(std::exchange(unwritten_, {}))); }

// Everything is written before anything is replaced, so that a full disk mixes no old pages with new ones.
std::optional<std::string> copy_pages(const Printout& printout, std::string_view base, std::string_view layout_line) {
  std::string list = concat(base, ".wsy");
  const std::vector<std::string> listed = read_lines(list).value_or(std::vector<std::string>{});
  std::vector<std::string> names;
  std::deque<TemporaryFile> drafts;
  for (int number = 1; number <= printout.pages(); ++number) {
    const std::string bytes = read_file(printout.file_of(number)).value_or("");
    if (bytes.empty()) continue;
    names.push_back(concat(base, zero_padded(std::ssize(names) + 1, 3), ".wmf"));
    if (names.size() > 1 && !may_replace(names.back(), listed)) throw FileError(names.back(), EEXIST);
    drafts.emplace_back(native_path(names.back()), bytes, Durability::cached).close();
  }
  if (names.empty()) return std::nullopt;

  drafts
      .emplace_back(native_path(list), encode_lines({std::string(layout_line)}) + encode_lines(names),
                    Durability::cached)
      .close();
  for (TemporaryFile& draft : drafts) draft.put_in_place();
  return list;
}

}  // namespace quor
