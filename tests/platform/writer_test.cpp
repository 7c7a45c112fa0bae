// Every file that the module writes goes through one writer, which knows whose the file is. A call that writes,
// renames or removes a file anywhere else would go round its rules, and fails this test.

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quor {
namespace {

// The pieces join into one pattern, so each after the first must begin with "|". The character
// before "::" must not be part of a word, which lets Queries::remove( through and is why
// std::remove has a branch of its own. There the lookahead turns down a comma before the next ";":
// std::remove(name) matches, the algorithm's std::remove(first, last, x) doesn't. A QPdfWriter
// given an address writes to a device, not to a file that it names.
const std::regex writes(
    R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b)"
    R"(|(^|[^\w])::(unlink|unlinkat|rename|renameat2?|link|linkat|symlink|truncate|ftruncate|creat|mkstemp|remove)\s*\()"
    R"(|std::rename\s*\(|std::remove\s*\((?![^;]*,))"
    R"(|\b(fopen|freopen|posix_spawn_file_actions_addopen)\s*\(|\b(std::)?o?fstream\b)"
    R"(|\b(filesystem|fs)::(remove|remove_all|rename|copy|copy_file|resize_file|create_symlink|create_hard_link)\s*\()"
    R"(|\b(QFile|QSaveFile|QTemporaryFile|QLockFile|QImageWriter)\b|QDir::(remove|rename|removeRecursively)\b)"
    R"(|\.(remove|rename|removeRecursively)\s*\(\s*(qstring|QString)|\.save\(\s*(qstring|QString)\b)"
    R"(|QPdfWriter\s+\w+\s*\((?!&)|setOutputFileName\s*\()");

// Each with why it may.
const std::map<std::string, std::string> allowed = {
    {"src/platform/system/temporary_file.cpp", "the writer"},
    {"src/platform/system/disk.cpp", "the operations that the writer makes, which tests wrap to fail one"},
    {"src/platform/system/programs.cpp",
     "a program's output and errors, to files that its caller names in a private "
     "folder of its own"},
    {"src/platform/database/sqlite_driver.cpp", "the database's file, opened to lock a byte of it, never written"},
    {"src/platform/database/sqlite_locks.cpp", "the database's files, as SQLite opens them, sharing one descriptor"},
};

// With no "//" in the line, find gives npos and substr keeps all of it.
std::string code_of(std::string line) { return line.substr(0, line.find("//")); }

TEST(Writer, KnowsEveryWayToWriteAFile) {
  for (const char* line :
       {"::open(name, O_WRONLY | O_CREAT, 0666)", "::unlink(path.c_str())", "std::rename(a, b)", "std::remove(name)",
        "std::ofstream out(name);", "fs::remove_all(folder)", "QFile file(name);", "QDir::removeRecursively",
        "image.save(qstring(file), \"PNG\")", "QPdfWriter pdf(qstring(file));", "fopen(name, \"w\")"}) {
    EXPECT_TRUE(std::regex_search(line, writes)) << line;
  }
  // Near misses, each holding one exclusion in place: the algorithm's arguments, a longer class
  // name, a device, an open for reading, a member function.
  for (const char* line : {"std::remove(names.begin(), names.end(), x)", "QFileInfo(name)", "QPdfWriter pdf(&bytes);",
                           "::open(name, O_RDONLY)", "void Queries::remove(std::string_view name)"}) {
    EXPECT_FALSE(std::regex_search(line, writes)) << line;
  }
}

TEST(Writer, IsTheOnlyCodeThatWritesAFile) {
  const std::filesystem::path root = QUOR_SOURCE_DIR;
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
    const std::string name = entry.path().lexically_relative(root).string();
    // The key is the path from the root, so a file that is moved or renamed loses its leave until
    // the table is changed too.
    if (!entry.is_regular_file() || allowed.contains(name)) continue;
    // value() throws when there is no result, so a file that can't be read fails the test instead
    // of passing unseen.
    const auto lines = read_lines(entry.path().string(), LineReader::any_width).value();
    for (std::size_t at = 0; at < lines.size(); ++at) {
      if (std::regex_search(code_of(lines[at]), writes)) found.push_back(concat(name, ':', at + 1, ": ", lines[at]));
    }
  }
  EXPECT_THAT(found, testing::IsEmpty());
}

}  // namespace
}  // namespace quor
