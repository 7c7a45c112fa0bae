// A model file: sections of source lines, each under a header "*NAME*".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quor {

using SourceLines = std::vector<std::string>;

// The most characters that a line keeps.
namespace line_width {
inline constexpr std::size_t generation_model = 250;
inline constexpr std::size_t user_model = 215;
inline constexpr std::size_t source = 255;
}  // namespace line_width

class Model {
 public:
  struct Section {
    std::string name;    // in upper case
    std::string header;  // the whole line, in upper case
    SourceLines lines;
  };

  explicit Model(std::size_t width = line_width::user_model) : width_(width) {}

  // Takes the file's next line. Gives the section that it opens, if it is a header.
  const Section* add(std::string_view line);

  // The first section of that name, in any letter case.
  const Section* find(std::string_view name) const;
  // The same or, when there is none, the first whose name begins that way.
  const Section* find_by_prefix(std::string_view name) const;

  bool empty() const { return line_count_ == 0; }
  bool has_body() const { return line_count_ > sections_.size(); }
  // The numbers of the lines that lost text to the width.
  const std::vector<std::size_t>& cut_lines() const { return cut_lines_; }

 private:
  std::size_t width_;
  std::size_t line_count_ = 0;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> by_name_;
  std::vector<std::size_t> cut_lines_;
};

// Hears of each line as it is read, and of the section that it opens, if any.
using ModelWatcher = std::function<void(std::string_view line, const Model::Section* opened)>;

// Nothing when the file can't be opened.
std::optional<Model> read_model(std::string_view path, std::size_t width, const ModelWatcher& watch = {});

std::string model_file(std::string_view base_name);

// The name, in upper case, between the first two "%" of a line that has no "!" before them.
std::optional<std::string> macro_name(std::string_view line);

// A line of the generation model that holds two "@". It is never written as it stands.
class MarkerLine {
 public:
  // Refers to `line`, which must outlive it.
  static std::optional<MarkerLine> parse(std::string_view line);

  // Anywhere in the line, in any letter case. The marker is given in upper case, since each line is asked for many.
  bool holds(std::string_view marker) const;
  // The line with `value` in place of its first pair of "@" and what is between them.
  std::string with(std::string_view value) const;

  std::string_view before;
  std::string_view after;

 private:
  std::string upper_;
};

}  // namespace quor
