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

// Runs `work` under the window "Progreso...". False when the user cancelled it, which GLO:MULTITASK allows.
bool run_with_progress(const std::function<void(GeneratorProgress&)>& work);

}  // namespace quor
