#pragma once

#include <functional>
#include <string>

namespace quor {

// What the generator tells its window, besides GLO:TREG and GLO:STRING.
struct GeneratorProgress {
  std::string userstring;
  std::string pcttext;
  std::string input;           // the model file read last
  std::function<void()> poll;  // lets the window repaint; throws GenerationCancelled
};

struct GenerationCancelled {};

// Runs `work` under the window "Progreso...", and again while `more` finds something to do. An error of `work` is
// reported, and only ends that turn. False when `more` failed or the user cancelled, which GLO:MULTITASK allows.
bool run_with_progress(const std::function<void(GeneratorProgress&)>& work, const std::function<bool()>& more);

}  // namespace quor
