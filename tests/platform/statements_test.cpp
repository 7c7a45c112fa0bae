// Every statement goes through run_sql, which counts the rows that a Replacement stands on and names what keeps the
// database busy. A statement run on a connection anywhere else would go round both, and fails this test.

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quor {
namespace {

const std::regex runs_on_a_connection(R"(\bdatabase\(\)\s*\.\s*run\s*\(|\bConnection\s*&\s*\w+\s*=)");

TEST(Statements, AllGoThroughRunSql) {
  for (const char* line : {"database().run(\"DELETE FROM PLT\", {})", "Connection& connection = database();"}) {
    EXPECT_TRUE(std::regex_search(line, runs_on_a_connection)) << line;
  }
  const std::filesystem::path root = QUOR_SOURCE_DIR;
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
    const std::string name = entry.path().lexically_relative(root).string();
    if (!entry.is_regular_file() || name == "src/platform/database/database.cpp") continue;
    const auto lines = read_lines(entry.path().string(), LineReader::any_width).value();
    for (std::size_t at = 0; at < lines.size(); ++at) {
      const std::string code = lines[at].substr(0, lines[at].find("//"));
      if (std::regex_search(code, runs_on_a_connection)) found.push_back(concat(name, ':', at + 1, ": ", lines[at]));
    }
  }
  EXPECT_THAT(found, testing::IsEmpty());
}

}  // namespace
}  // namespace quor
