// Reads a dictionary text export (.txd): lines in, files with their keys and fields out.
#pragma once

#include "dictionary/declarations.h"

namespace quor {

class DictionaryText {
 public:
  // `on_file` gets each file as soon as it is whole, so that a large text needs little memory.
  explicit DictionaryText(std::function<void(DictionaryFile)> on_file) : on_file_(std::move(on_file)) {}

  // False once the rest of the text is of no interest.
  bool take(std::string_view line);
  // Whether the lines so far stop before the END of a file.
  bool inside_file() const { return ends_due_ > 0; }
  // Gives the labels of the text's aliases, in the order of their base files.
  std::vector<std::string> finish();

 private:
  struct Declaration;

  void take_declaration(const Declaration& line);
  void start_file(const Declaration& line);
  void add_field(const Declaration& line);
  void end_file();

  std::function<void(DictionaryFile)> on_file_;
  std::optional<DictionaryFile> file_;
  std::vector<std::string> aliases_;
  int open_groups_ = 0;
  int ends_due_ = 0;  // of the file and its record
  bool in_aliases_ = false;
  bool after_a_file_ = false;
  bool picture_may_follow_ = false;
};

// The suite names an alias with two characters before its base's code, as A_ before PLX.
std::string_view base_of_alias(std::string_view alias);

// A copy of `base` under the alias's code and prefix.
DictionaryFile alias_of(DictionaryFile base, std::string_view alias);

}  // namespace quor
