#pragma once

#include "generator/model.h"
#include "generator/progress_window.h"

namespace quor {

// The models of one generator run. The programs of a run mostly share theirs, so the last of each kind is kept.
// `program` is the one under which a line that is too long gets logged.
class ModelShelf {
 public:
  // Null, after a log line, when it is missing or has no lines to copy.
  const Model* generation_model(std::string_view name, std::string_view program, GeneratorProgress& progress);
  // An empty one, after the stop box, when it is missing or empty. Valid until the next call.
  const Model& user_model(std::string_view name, std::string_view program, GeneratorProgress& progress);

 private:
  struct Kept {
    std::string file;
    Model model;
  };

  Kept generation_;
  Kept user_;
};

// A line of the process log about one program.
void log_for(std::string_view program, std::string_view text);
void log_cut_line(std::string_view program, std::string_view source, std::size_t number, std::size_t width);

}  // namespace quor
