#include "frame/report_files.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <map>

#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace quor {
namespace {

constexpr std::size_t most_unwritten = 1 << 16;

// "<base>001.wmf", "<base>1000.wmf"
bool is_page_of(std::string_view name, std::string_view base) {
  constexpr std::string_view extension = ".wmf";
  if (name.size() < base.size() + 3 + extension.size()) return false;
  const std::string_view number = name.substr(base.size(), name.size() - base.size() - extension.size());
  return same_name(name.substr(0, base.size()), base) &&
         same_name(name.substr(name.size() - extension.size()), extension) &&
         std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
}

// Each page by its name in upper case.
using Pages = std::map<std::string, std::string>;

void add(Pages& pages, const std::string& name) { pages.emplace(upper(name), name); }

// What the earlier list and the record, which the run replaces, name of the pages of `base`: the module made them.
Pages pages_made_before(std::string_view base, const std::string& list, const std::string& record) {
  Pages pages;
  for (const std::string& file : {list, record}) {
    const auto bytes = read_to_replace(native_path(file));
    for (const std::string& name : bytes ? lines_of(*bytes) : std::vector<std::string>{}) {
      if (is_page_of(name, base)) add(pages, name);
    }
  }
  return pages;
}

std::string record_bytes(const Pages& pages) {
  std::vector<std::string> names;
  for (const auto& [key, name] : pages) names.push_back(name);
  return encode_lines(names);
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

// Everything is written before anything is replaced, so that a full disk mixes no old pages with new ones. The record
// names every page that may be there meanwhile, so that a run that dies leaves none that the next can't replace.
std::optional<std::string> copy_pages(const Printout& printout, std::string_view base, std::string_view layout_line) {
  const std::string list = concat(base, ".wsy");
  const std::string record = concat(base, ".wmf.own");
  const Pages made_before = pages_made_before(base, list, record);
  Pages made_now;
  std::vector<std::string> names;
  std::deque<TemporaryFile> drafts;
  for (int number = 1; number <= printout.pages(); ++number) {
    const std::string bytes = read_file(printout.file_of(number)).value_or("");
    if (bytes.empty()) continue;
    names.push_back(concat(base, zero_padded(std::ssize(names) + 1, 3), ".wmf"));
    add(made_now, names.back());
    // The user agreed to replace the first and the list.
    const bool mine = names.size() == 1 || made_before.contains(upper(names.back()));
    if (!mine && file_exists(names.back())) throw FileError(names.back(), EEXIST);
    drafts.emplace_back(native_path(names.back()), bytes, Durability::cached).close();
  }
  if (names.empty()) return std::nullopt;

  drafts
      .emplace_back(native_path(list), encode_lines({std::string(layout_line)}) + encode_lines(names),
                    Durability::cached)
      .close();
  Pages either = made_now;
  either.insert(made_before.begin(), made_before.end());
  write_file(record, record_bytes(either));
  for (TemporaryFile& draft : drafts) draft.put_in_place();
  // The set is one run's.
  for (const auto& [key, name] : made_before) {
    if (!made_now.contains(key)) remove_to_replace(native_path(name));
  }
  if (either.size() != made_now.size()) write_file(record, record_bytes(made_now));
  return list;
}

}  // namespace quor
