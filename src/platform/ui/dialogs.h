// Boxes that ask or tell one thing, and the desktop's services.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor {

// The suite's button codes.
enum class Answer : std::uint8_t { ok = 1, yes = 2, no = 4, cancel = 64 };
enum class Sign : std::uint8_t { none, hand, question, exclamation };

struct Message {
  std::string text;  // "|" starts a new line
  std::string caption;
  Sign sign = Sign::none;
  std::vector<Answer> buttons = {Answer::ok};
  std::optional<Answer> preferred;  // the default button, when it isn't the first
};

Answer ask(const Message& question);
void message(std::string text, std::string caption = {}, Sign sign = Sign::none);
// With the buttons OK and No.
bool confirm(std::string text, std::string caption);

// Unwinds to the host. Not a std::exception, so that no handler of errors takes it.
struct EndProgram {};

// Whether a text that the user picked fits the `room` of the column that is to take it. If not, he is told, and the
// caller writes nothing of it.
bool picked_fits(std::string_view picked, std::size_t room);

// Asks before a file that the user named is replaced: "El archivo ya existe|…|¿Lo reemplaza?".
bool confirms_replacing(std::string_view file, std::string caption);

// Asks before the user's values replace what another user saved meanwhile, each line of `theirs` telling one.
bool confirms_overruling(const std::vector<std::string>& theirs);

// The stop box: returns when the user goes on, throws EndProgram otherwise.
void stop(std::string_view text);

// While one lives on a thread, a message or a stop box that would tell again what it told already is not shown, so
// that a run over many items that meet one failure tells of it once. A stop box that isn't shown goes on, as the user
// chose the first time.
class TellingOnce {
 public:
  TellingOnce() : outer_(std::exchange(innermost, this)) {}
  TellingOnce(const TellingOnce&) = delete;
  TellingOnce& operator=(const TellingOnce&) = delete;
  ~TellingOnce() { innermost = outer_; }

  // False when the run has told it already.
  static bool first_time(std::string_view box);

 private:
  static thread_local TellingOnce* innermost;
  std::set<std::string, std::less<>> told_;
  TellingOnce* outer_;
};

struct FileMask {
  std::string description;
  std::string patterns;  // separated by ";" or ","
};

struct FileDialog {
  enum class Wants : std::uint8_t { file, files, new_file, folder };

  std::string title;
  std::vector<FileMask> masks;
  Wants wants = Wants::file;
  std::string proposal;
};

// Names come back spelled the Windows way. None when the user cancels.
std::vector<std::string> choose_files(const FileDialog& dialog);
std::optional<std::string> choose_file(const FileDialog& dialog);

enum class Icon : std::uint8_t;  // window.h

struct MenuItem {
  MenuItem(std::string shown, Icon shown_with = {}) : text(std::move(shown)), icon(shown_with) {}
  MenuItem(const char* shown) : text(shown) {}  // NOLINT(google-explicit-constructor): a menu of texts is a list

  std::string text;  // "-" is a separator
  Icon icon{};
};

// A menu at the mouse. Gives the text of the item chosen.
std::optional<std::string> popup(const std::vector<MenuItem>& items);

void set_clipboard(std::string_view text);

// The shell's result codes: anything above 32 is success.
namespace shell_result {
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int no_association = 31;
inline constexpr int opened = 33;
}  // namespace shell_result

// Opens a file with the program that the desktop associates with it, if it is a document of a kind that the module
// writes or catalogues; of any other kind, no program is associated.
int shell_execute(std::string_view file);

}  // namespace quor
