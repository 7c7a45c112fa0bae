#pragma once

#include "generator/model.h"
#include "generator/usage.h"
#include "platform/suite/tables/inventory.h"
#include "platform/system/calendar.h"

namespace quor {

// Composes the file of one function sub-program in memory. The declaration markers declare what the source lines
// above them use.
class SubprogramComposer {
 public:
  struct Subject {
    std::string name;
    std::string source_folder;
    SourceLines source;
  };

  explicit SubprogramComposer(Subject subject) : subject_(std::move(subject)) {}

  SourceLines compose(const Model::Section& section);

 private:
  void expand_markers(const MarkerLine& line, SourceLines& output);
  void scan_source();
  SourceLines work_variables();
  SourceLines used_files();
  void show_status() const;

  Subject subject_;
  DictionaryCache dictionary_;
  Usage usage_;
  std::vector<Wrk> undeclared_;  // every work variable, once the source has named one
  Moment start_ = now();
};

}  // namespace quor
