// libFuzzer's entry, for the target that QUOR_FUZZ_TARGET names.

#include <cstdlib>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
  static const char* const target = std::getenv("QUOR_FUZZ_TARGET");
  // Never destroyed: by the time that statics are, the thread's connection is gone. tools/fuzz removes its folder.
  static auto* const harness = new quor::fuzz::Harness;
  harness->feed(target != nullptr ? target : "", {bytes, size});
  return 0;
}
