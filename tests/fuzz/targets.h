// The readers of outside input, as the fuzzer and the replay of its kept inputs call them.
#pragma once

#include <ostream>

#include "platform/ui/scripted/scripted_screen.h"
#include "support/scratch.h"

namespace quor::fuzz {

// A workspace with a small dictionary and a policy, whose user goes on after every stop box.
class Harness : ScriptedScreen {
 public:
  Harness();
  ~Harness() override { use_screen(nullptr); }

  // `target` is the name of a folder of tests/fuzz/inputs. Whatever this throws is a fault.
  void feed(std::string_view target, std::string_view bytes);

 private:
  bool goes_on_after(std::string_view /*text*/) override { return true; }

  static inline std::ostream no_transcript_{nullptr};
  Scratch scratch_;
};

}  // namespace quor::fuzz
