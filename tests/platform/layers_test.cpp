// A layer keeps its rules only if nothing goes round it. Each object that the build made is asked which outside
// symbols it uses, so that a call counts however the source spelled it; the table names, for each layer, the symbols
// that only it may use and the objects (or their functions) that may, each with why.

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/system/text.h"

namespace quor {
namespace {

struct Allowance {
  std::string object;    // a source's path below the project, or a folder ending in '/'
  std::string function;  // found in the name of the one function that may, or empty for the whole object
  std::string reason;
};

struct Layer {
  std::string name;
  std::regex symbols;  // over the names as demangled, without their version
  std::vector<Allowance> allowed;
};

const std::vector<Allowance> writer = {
    {"src/platform/system/temporary_file.cpp", "", "the writer, which knows whose each file is"},
    {"src/platform/system/disk.cpp", "", "the operations that the writer makes, which tests wrap to fail one"},
    {"src/platform/system/files.cpp", "", "the writer's readers and the folders that it walks by descriptor"},
};

const std::vector<Layer> layers = {
    {"writer",
     std::regex(
         R"(^(open|openat|creat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|remove|rmdir)"
         R"(|mkdir|mkdirat|mkfifo|mkfifoat|mknod|mknodat|truncate|ftruncate|fallocate|posix_fallocate)"
         R"(|chmod|fchmod|fchmodat|lchmod|chown|fchown|fchownat|lchown|utimes?|futimens|utimensat)"
         R"(|mkstemps?|mkostemps?|mkdtemp|tmpfile|fopen|freopen|copy_file_range)(64)?$)"
         R"(|^posix_spawn_file_actions_addopen$)"
         R"(|^std::filesystem::(remove|remove_all|rename|copy|copy_file|copy_symlink|create_directory)"
         R"(|create_directories|create_directory_symlink|create_hard_link|create_symlink|permissions)"
         R"(|resize_file)\()"
         R"(|^std::basic_filebuf<|^std::basic_o?fstream<)"
         R"(|^(QFile|QSaveFile|QTemporaryFile|QLockFile|QImageWriter|QSettings|QTextDocumentWriter)::)"
         R"(|^QDir::(rename|remove|removeRecursively|mkdir|mkpath|rmdir|rmpath)\()"
         R"(|^(QImage|QPixmap|QPicture)::save\(QString|^QPdfWriter::QPdfWriter\(QString|^QPrinter::setOutputFileName\()"
         R"(|^quor::writer::)"),
     [] {
       auto allowed = writer;
       allowed.insert(
           allowed.end(),
           {{"src/platform/system/programs.cpp", "", "a program's input, output and errors"},
            {"src/platform/database/sqlite_driver.cpp", R"(^quor::\(anonymous namespace\)::SqliteConnection::)",
             "the database's file, opened by the connection to lock a byte of it, never written"},
            {"src/platform/database/sqlite_locks.cpp", "",
             "the database's files, as SQLite opens them, sharing one descriptor"},
            {"src/platform/system/ini_file.cpp", R"(^quor::(IniFile::put|\(anonymous namespace\)::wait_for_turn)\()",
             "the INI file's folder, opened to take turns at it, never written"},
            {"src/converter/main.cpp", R"(^quor::\(anonymous namespace\)::(convert|unpacked_docx)\()",
             "the folders of an unpacked document, inside a private folder of its own"}});
       return allowed;
     }()},
    {"engines",
     std::regex(R"(^(sqlite3_|PQ|lo_))"),
     {{"src/platform/database/", "", "the database layer, which alone speaks to either engine"}}},
    {"statements",
     std::regex(R"(^quor::Connection::run\(|^quor::connect_(sqlite|postgresql)\()"),
     {{"src/platform/database/database.cpp", R"(^quor::run_sql\()",
       "every statement goes through run_sql, which counts the rows that a Replacement stands on"},
      {"src/platform/database/database.cpp", R"(\bquor::connector_for\()", "the one connection of each thread"}}},
    {"trust",
     std::regex(R"(^(fork|vfork|clone|clone3|execv|execve|execvp|execvpe|execl|execlp|execle|fexecve)$)"
                R"(|^(posix_spawnp?|system|popen|dlopen|dlmopen)$|^(QProcess|QLibrary|QPluginLoader)::)"),
     {{"src/platform/system/programs.cpp", "", "starts programs from the files that trust.h vouches for"},
      {"src/platform/system/libraries.cpp", "", "loads libraries from the files that trust.h vouches for"},
      {"src/host/module.cpp", R"(^quor::Module::Module\()", "the host loads the module that lies beside it"}}},
    {"programs",
     std::regex(R"(^quor::(run_program|start_program|run_for_output)\()"),
     {{"src/platform/system/batch_file.cpp", "", "runs a batch file's commands"},
      {"src/platform/suite/msword.cpp", "", "converts a document through the converter"},
      {"src/generator/project_run.cpp", "", "runs the compiler over the generated project"},
      {"src/desktop/desktop_screen.cpp", "", "opens a document or a mail with the desktop's own program"},
      {"src/converter/main.cpp", "", "converts a document with catdoc or docx2txt"}}},
};

std::string output_of(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
  return output;
}

// The outside symbols that each object uses, without their version, by the object's path.
std::map<std::string, std::set<std::string>> undefined_in(const std::vector<std::string>& objects) {
  std::map<std::string, std::set<std::string>> symbols;
  std::string command = "nm -A -u -C";
  for (const std::string& object : objects) command += concat(" '", object, "'");
  std::istringstream lines(output_of(command));
  for (std::string line; std::getline(lines, line);) {
    // "path.o:                 U name"
    const auto mark = line.find(" U ");
    const auto colon = line.rfind(':', mark);
    if (mark == std::string::npos || colon == std::string::npos) continue;
    symbols[line.substr(0, colon)].insert(line.substr(mark + 3, line.find('@', mark) - mark - 3));
  }
  return symbols;
}

// The layers that keep the symbol to themselves; many objects share a symbol, so each is matched once.
const std::vector<const Layer*>& layers_of(const std::string& symbol) {
  static std::map<std::string, std::vector<const Layer*>> known;
  auto [place, is_new] = known.try_emplace(symbol);
  if (is_new) {
    for (const Layer& layer : layers) {
      if (std::regex_search(symbol, layer.symbols)) place->second.push_back(&layer);
    }
  }
  return place->second;
}

struct Use {
  std::string function;  // that makes the call
  std::string symbol;
};

// "offset type symbol-0x4", or with "+0x…", or with no addend.
std::pair<std::uint64_t, std::string> relocation_of(std::string_view line) {
  const auto type_end = line.find(' ', line.find_first_not_of(' ', line.find(' ')));
  std::string_view symbol = trim(line.substr(std::min(type_end, line.size())));
  const auto addend = symbol.find_last_of("+-");
  if (addend != std::string_view::npos && symbol.substr(addend + 1).starts_with("0x"))
    symbol = symbol.substr(0, addend);
  return {std::strtoull(std::string(line.substr(0, line.find(' '))).c_str(), nullptr, 16), std::string(symbol)};
}

// Each use of the wanted symbols in the object's code, with the function whose code makes it.
std::vector<Use> uses_of(const std::string& object, const std::set<std::string>& wanted) {
  struct Function {
    std::uint64_t start, size;
    std::string name;
  };
  std::map<std::string, std::vector<Function>> functions;  // by section
  std::istringstream symbols(output_of(concat("objdump -t -C -w '", object, "'")));
  for (std::string line; std::getline(symbols, line);) {
    // "0000000000000000 l     F .text	0000000000000008 name"
    if (line.size() < 26 || line[23] != 'F') continue;
    const auto tab = line.find('\t', 25);
    if (tab == std::string::npos) continue;
    const auto space = line.find(' ', tab);
    functions[line.substr(25, tab - 25)].push_back({std::stoull(line.substr(0, 16), nullptr, 16),
                                                    std::stoull(line.substr(tab + 1, space - tab - 1), nullptr, 16),
                                                    line.substr(space + 1)});
  }
  std::vector<Use> uses;
  std::string section;
  std::istringstream relocations(output_of(concat("objdump -r -C -w '", object, "'")));
  for (std::string line; std::getline(relocations, line);) {
    if (line.starts_with("RELOCATION RECORDS FOR [")) {
      section = line.substr(24, line.find(']') - 24);
      continue;
    }
    if (line.empty() || !std::isxdigit(static_cast<unsigned char>(line.front()))) continue;
    const auto [offset, symbol] = relocation_of(line);
    if (!wanted.contains(symbol)) continue;
    std::string function;
    for (const auto& candidate : functions[section]) {
      if (offset >= candidate.start && offset < candidate.start + candidate.size) function = candidate.name;
    }
    uses.push_back({function, symbol});
  }
  return uses;
}

// The project's path of the source that the object was made from.
std::string source_of(const std::filesystem::path& object) {
  std::string name = object.generic_string();
  const auto dir = name.find(".dir/");
  if (dir != std::string::npos) name.erase(0, dir + 5);
  if (name.ends_with(".o")) name.erase(name.size() - 2);
  return name;
}

bool allows(const Allowance& allowance, const std::string& source, const std::string& function) {
  const bool object =
      allowance.object.ends_with('/') ? source.starts_with(allowance.object) : source == allowance.object;
  return object && std::regex_search(function, std::regex(allowance.function));
}

// "layer: symbol in function" for each use that the object may not make.
std::vector<std::string> trespasses(const std::string& object, const std::set<std::string>& undefined,
                                    const std::string& source) {
  std::set<std::string> restricted;
  for (const std::string& symbol : undefined) {
    if (!layers_of(symbol).empty()) restricted.insert(symbol);
  }
  std::vector<std::string> found;
  if (restricted.empty()) return found;
  for (const Use& use : uses_of(object, restricted)) {
    for (const Layer* layer : layers_of(use.symbol)) {
      if (std::none_of(layer->allowed.begin(), layer->allowed.end(),
                       [&](const Allowance& allowance) { return allows(allowance, source, use.function); })) {
        found.push_back(concat(layer->name, ": ", use.symbol, " in ", use.function));
      }
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

TEST(Layers, NoObjectOfTheModuleGoesRoundOne) {
  std::vector<std::string> objects;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUOR_BUILD_DIR "/CMakeFiles")) {
    if (entry.path().extension() == ".o") objects.push_back(entry.path().string());
  }
  EXPECT_GT(objects.size(), 100U);
  std::vector<std::string> found;
  for (const auto& [object, undefined] : undefined_in(objects)) {
    const std::string source = source_of(object);
    for (const std::string& trespass : trespasses(object, undefined, source)) {
      found.push_back(concat(source, ": ", trespass));
    }
  }
  EXPECT_THAT(found, testing::IsEmpty());
}

// Each way round a layer is an object of its own, built beside the module from ways_round.cpp.
TEST(Layers, NameEveryWayRound) {
  std::vector<std::vector<std::string>> ways;  // layer, name, object
  std::ifstream list(QUOR_WAYS_ROUND);
  for (std::string line; std::getline(list, line);) ways.push_back(split(line, "\t"));
  ASSERT_GT(ways.size(), 40U);
  std::vector<std::string> objects;
  for (const auto& way : ways) objects.push_back(way.at(2));
  const auto undefined = undefined_in(objects);
  for (const auto& way : ways) {
    const auto found = trespasses(way[2], undefined.at(way[2]), "tests/platform/ways_round.cpp");
    EXPECT_THAT(found, testing::Contains(testing::StartsWith(way[0] + ": "))) << way[1];
  }
}

// An object that some allowance names must still exist, or the table allows what nobody wrote.
TEST(Layers, AllowOnlyObjectsThatExist) {
  for (const Layer& layer : layers) {
    for (const Allowance& allowance : layer.allowed) {
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUOR_SOURCE_DIR) / allowance.object))
          << layer.name << ": " << allowance.object;
    }
  }
}

}  // namespace
}  // namespace quor
