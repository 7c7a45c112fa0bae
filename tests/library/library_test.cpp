// The built library, as a host sees it.

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <thread>

#include "platform/suite/tables/dictionary.h"
#include "platform/suite/vord.h"
#include "platform/suite/wopa.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/ui/request.h"
#include "platform/ui/screen.h"
#include "support/scratch.h"

namespace quor {
namespace {

constexpr const char* library_file = QUOR_BUILD_DIR "/libquor.so";

class LoadedLibrary : public testing::Test {
 protected:
  // Unloads the library while the scratch folder still exists, since members go after this body.
  // The error manager is then cleared, because init may have left it pointing to a test's local
  // object.
  ~LoadedLibrary() override {
    dlclose(library_);
    set_file_errors(nullptr);
  }

  // Turns the address found into a function of the given parameters. Nothing checks them, so the
  // caller must name exactly those the export takes; with none given, the function takes no
  // arguments.
  template <class... Parameters>
  auto find(const char* name) const {
    const auto quor_export = reinterpret_cast<void* (*)(const char*)>(dlsym(library_, "quor_export"));
    return reinterpret_cast<void (*)(Parameters...)>(quor_export(name));
  }

  // The number before each class name in the export is its length: 10 for ERRORCLASS and 8 for
  // INICLASS.
  void init(const ErrorManager* errors, const IniManager* ini) const {
    find<const ErrorManager*, const IniManager*>("QUOR:INIT@F10ERRORCLASS8INICLASS")(errors, ini);
  }

  Scratch scratch_;
  void* library_ = dlopen(library_file, RTLD_NOW);
};

TEST_F(LoadedLibrary, ShowsOneSymbolThatFindsTheRest) {
  run_program(
      {.arguments = {"nm", "--dynamic", "--defined-only", "--format=just-symbols", library_file}, .output = "symbols"},
      std::chrono::minutes(1));
  EXPECT_THAT(*read_lines("symbols"), testing::ElementsAre("quor_export"));
  // Letter case doesn't matter and the ending @F may be left out, but a name cut short finds
  // nothing.
  EXPECT_EQ(find("VASK:BRWFRF@F"), find("vask:brwfrf"));
  EXPECT_NE(find("vask:BrwFRF"), nullptr);
  EXPECT_EQ(find("vask:BrwFR"), nullptr);
  EXPECT_EQ(find(nullptr), nullptr);
}

TEST_F(LoadedLibrary, OnlyTheFirstInitAndTheFirstKillCount) {
  const ErrorManager first;
  const ErrorManager second;
  init(&first, nullptr);
  init(&second, nullptr);
  EXPECT_EQ(&file_errors(), &first);
  EXPECT_TRUE(wopa::library.errors == &first && vord::library.errors == &first && vord::library.ini == nullptr);
  // The error manager belongs to the thread that called init, so another thread must not see the
  // first one. Joining at once keeps the locals alive for it.
  std::thread([&] { EXPECT_NE(&file_errors(), &first); }).join();

  find("QUOR:KILL")();
  init(&second, nullptr);
  EXPECT_FALSE(wopa::library.running || vord::library.running);
}

TEST_F(LoadedLibrary, AKillBeforeTheInitStopsNothing) {
  const IniManager ini("HOST.INI");
  find("QUOR:KILL")();
  init(nullptr, &ini);
  // The kill before init was the first and used up the one that counts, so this one leaves the
  // library running.
  find("QUOR:KILL")();
  EXPECT_TRUE(vord::library.running && vord::library.errors == nullptr && vord::library.ini == &ini);
}

// On each thread, types that thread's text into a form's first entry and accepts it.
class Typist : public Screen {
 public:
  // Threads share one Typist, so the text to type has to be each thread's own.
  static inline thread_local std::string text;

  // With a text waiting, hands it to the focused entry and empties it in the same step; the next
  // event therefore presses the accept button. For \"a0\" that makes two events: the entry, then
  // the button.
  Event next_event(Window& window) override {
    if (text.empty()) return {Event::Type::pressed, window.find(Role::accept)};
    return {Event::Type::accepted, window.focus, std::exchange(text, {})};
  }

  void open(Window&) override {}
  void close(Window&) noexcept override {}
  void repaint(Window&) override {}
  bool interrupted(Window&) override { return false; }
  // A question means that the form refused something; throwing its text ends the wait for an
  // answer.
  Answer ask(const Message& question) override { throw std::runtime_error(question.text); }
  bool goes_on_after(std::string_view) override { return false; }
  std::vector<std::string> choose_files(const FileDialog&) override { return {}; }
  std::optional<std::string> popup(const std::vector<MenuItem>&) override { return {}; }
  void set_clipboard(std::string_view) override {}
  int open_document(std::string_view) override { return 0; }
  bool print_pages(const Printout&, const PrinterSettings&) override { return false; }
  std::optional<Bitmap> read_image(std::string_view, Size) override { return {}; }
  bool mail(std::string_view, const std::vector<std::string>&) override { return false; }
};

TEST_F(LoadedLibrary, ThreadsHaveTheirOwnBuffersAndRequests) {
  scratch_.sign_in();
  init(nullptr, nullptr);
  Typist typist;
  use_screen(&typist);

  const auto insert_functions = [this](char initial) {
    for (int number = 0; number < 20; ++number) {
      Typist::text = concat(initial, number);
      EXPECT_TRUE(call_with(Request::insert, find("vask:FrmFRF")));
      EXPECT_EQ(frf.nombre_f.str(), concat(initial, number));
    }
  };
  // The two threads insert at the same time. Both are joined before the count, which gives 2 * 20
  // rows, while this thread's own buffer stays empty.
  std::jthread one(insert_functions, 'a');
  std::jthread(insert_functions, 'b').join();
  one.join();
  EXPECT_EQ(Frf::table.count(), 40);
  EXPECT_TRUE(frf.nombre_f.empty());
}

// The README's example, as a newcomer copies it: its file and its command, run from the top of the tree.
TEST(Readme, TheEmbeddingExampleBuildsAsWritten) {
  const std::string readme = *read_file(QUOR_SOURCE_DIR "/README.md");
  const std::string section = readme.substr(readme.find("## Embedding the library"));
  // The 7 is the length of the opening fence with its line break, so code starts at the first
  // character of the example.
  const std::size_t code = section.find("```cpp\n") + 7;
  const Scratch folder;
  write_file("host.cpp", section.substr(code, section.find("```\n", code) - code));
  std::string command;
  for (const std::string& line : split(section.substr(0, code), "\n")) {
    if (line.starts_with("    ")) command += line.substr(4) + '\n';
  }
  // The command runs in the source folder, so the example's file and its output need full paths
  // into the scratch folder.
  command = replace_all(replace_all(command, "host.cpp", current_folder() + "/host.cpp"), "-o host",
                        "-o " + current_folder() + "/host");
  command = replace_all(command, "build/", QUOR_BUILD_DIR "/");
  // A library built with sanitizers needs the host built with the same ones.
  if (!std::string_view(QUOR_SANITIZE).empty())
    command = replace_all(command, "g++ ", "g++ -fsanitize=" QUOR_SANITIZE " ");
  const std::string errors = current_folder() + "/err";
  const auto status = run_program({.arguments = {"bash", "-c", command}, .folder = QUOR_SOURCE_DIR, .errors = errors},
                                  std::chrono::minutes(2));
  EXPECT_EQ(status, 0) << command << read_file(errors).value_or("");
  EXPECT_TRUE(file_exists("host"));
}

}  // namespace
}  // namespace quor
