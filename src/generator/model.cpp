/*
 * Reads a model file into sections, finds them by name, and picks macro names and "@" markers out
 * of single lines. read_model feeds each line to Model::add, which opens a section at a header or
 * appends to the last one opened. Names are stored and looked up through name_key, so letter case
 * and whatever follows the fiftieth character make no difference.
 */
#include "generator/model.h"

#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quor {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::size_t name_width = 50;

std::string name_key(std::string_view name) { return upper(clip(left(name, name_width))); }

}  // namespace

const Model::Section* Model::add(std::string_view line) {
  ++line_count_;
  line = clip(line);
  const std::string_view kept = left(line, width_);
  if (line.starts_with('*')) {
    // Without a second star the name runs to the end of the line: "*Ini" and "*Ini* text" both
    // give "INI".
    const std::string name = name_key(line.substr(1, line.find('*', 1) - 1));
    // try_emplace keeps the first of two sections with the same name, and find never gives the
    // later one.
    by_name_.try_emplace(name, sections_.size());
    // The pointer holds only until the next header, because the vector may move its sections as it
    // grows.
    return &sections_.emplace_back(Section{name, upper(kept)});
  }
  if (sections_.empty()) return nullptr;
  if (kept.size() < line.size()) cut_lines_.push_back(line_count_);
  sections_.back().lines.emplace_back(kept);
  return nullptr;
}

const Model::Section* Model::find(std::string_view name) const {
  const auto found = by_name_.find(name_key(name));
  return found == by_name_.end() ? nullptr : &sections_[found->second];
}

const Model::Section* Model::find_by_prefix(std::string_view name) const {
  if (const Section* exact = find(name)) return exact;
  const std::string key = name_key(concat('*', name));
  // The star in the key ties the match to where a name starts: "INI" finds "*INICIO*" but not
  // "*REINICIO*".
  const auto found = std::ranges::find_if(sections_, [&](const Section& each) { return contains(each.header, key); });
  return found == sections_.end() ? nullptr : &*found;
}

std::optional<Model> read_model(std::string_view path, std::size_t width, const ModelWatcher& watch) {
  auto reader = LineReader::open(path);
  if (!reader) return std::nullopt;
  Model model(width);
  while (const auto line = reader->next()) {
    const Model::Section* const opened = model.add(*line);
    if (watch) watch(*line, opened);
  }
  return model;
}

std::string model_file(std::string_view base_name) { return concat(clip(base_name), ".Mdl"); }

std::optional<std::string> macro_name(std::string_view line) {
  const auto first = line.find('%');
  // With no "!" in the line, find gives npos, which is never below `first`.
  if (first == npos || line.find('!') < first) return std::nullopt;
  const auto second = line.find('%', first + 1);
  if (second == npos) return std::nullopt;
  return name_key(line.substr(first + 1, second - first - 1));
}

std::optional<MarkerLine> MarkerLine::parse(std::string_view line) {
  const auto first = line.find('@');
  const auto second = first == npos ? npos : line.find('@', first + 1);
  if (second == npos) return std::nullopt;
  MarkerLine marked;
  marked.before = line.substr(0, first);
  marked.after = line.substr(second + 1);
  marked.upper_ = upper(line);
  return marked;
}

bool MarkerLine::holds(std::string_view marker) const { return contains(upper_, marker); }

// Only the first pair goes: "A@X@B@C@" with "v" gives "AvB@C@".
std::string MarkerLine::with(std::string_view value) const { return concat(before, clip(value), after); }

}  // namespace quor
