/*
 * Feeds every kept input to the reader named by its folder, through one Harness, so the rows and
 * the input file that one input leaves are there for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/targets.h"
#include "platform/system/files.h"

namespace quor {
namespace {

TEST(Fuzz, EveryKeptInputIsSurvived) {
  fuzz::Harness harness;
  for (const auto& target : std::filesystem::directory_iterator(QUOR_SOURCE_DIR "/tests/fuzz/inputs")) {
    for (const auto& input : std::filesystem::directory_iterator(target)) {
      const std::string bytes = read_file(input.path().string()).value();
      EXPECT_NO_THROW(harness.feed(target.path().filename().string(), bytes)) << input;
    }
  }
}

}  // namespace
}  // namespace quor
