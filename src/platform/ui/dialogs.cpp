/*
 * Opens the boxes that tell or ask something, and passes files, menus and the clipboard to the
 * Screen. The boxes reach it through screen_for_a_box(), which repaints the windows first.
 * message() and stop() consult TellingOnce beforehand and may show nothing, while ask() and the
 * questions built on it are shown each time, because their callers need an answer.
 */
#include "platform/ui/dialogs.h"

#include <filesystem>

#include "platform/system/paths.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

// What the module writes or files for reading: a launcher or a program is none of them, whatever a row names.
constexpr std::string_view document_kinds[] = {".txt",  ".rtf", ".doc", ".docx", ".odt",  ".pdf", ".htm",
                                               ".html", ".csv", ".xml", ".xls",  ".xlsx", ".ods"};

bool is_document_kind(std::string_view name) {
  return std::ranges::any_of(document_kinds, [name](auto kind) { return same_name(extension_of(name), kind); });
}

// A link counts by what it leads to.
bool is_document(std::string_view file) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(native_path(file), error);
  // The error is tested first, as a missing file leaves no real path. Both names must be of a
  // document kind: a link "notes.txt" that leads to "run.exe" is refused, and so is a folder named
  // "old.pdf".
  return !error && std::filesystem::is_regular_file(real) && is_document_kind(file) && is_document_kind(real.string());
}

// A box opens over the windows as they are now, not as they were when they were last repainted.
Screen& screen_for_a_box() {
  WindowManager::repaint_now();
  return screen();
}

}  // namespace

Answer ask(const Message& question) { return screen_for_a_box().ask(question); }

thread_local TellingOnce* TellingOnce::innermost = nullptr;

bool TellingOnce::first_time(std::string_view box) {
  // Asking also records the box, so a second call with the same text gives false. Only the
  // innermost run is consulted: a nested one tells again what the outer one told.
  return innermost == nullptr || innermost->told_.emplace(box).second;
}

void message(std::string text, std::string caption, Sign sign) {
  // The caption is part of what is compared, but the sign isn't.
  if (!TellingOnce::first_time(concat(caption, '|', text))) return;
  ask({std::move(text), std::move(caption), sign});
}

bool confirm(std::string text, std::string caption) {
  return ask({std::move(text), std::move(caption), Sign::question, {Answer::ok, Answer::no}}) == Answer::ok;
}

bool picked_fits(std::string_view picked, std::size_t room) {
  if (length(picked) <= room) return true;
  // Quotes at most 60 characters: a text of 75 shows its first 60 and "…". The result is false
  // even when a TellingOnce keeps the box from showing.
  message(concat("Lo escogido ocupa ", length(picked), " caracteres y solo caben ", room, "|", left(picked, 60),
                 length(picked) > 60 ? "…" : "", "|No se cambió nada"),
          "Revise", Sign::exclamation);
  return false;
}

// Enter keeps the file.
bool confirms_replacing(std::string_view file, std::string caption) {
  return ask({.text = concat("El archivo ya existe|", file, "|¿Lo reemplaza?"),
              .caption = std::move(caption),
              .sign = Sign::question,
              .buttons = {Answer::ok, Answer::no},
              .preferred = Answer::no}) == Answer::ok;
}

bool confirms_overruling(const std::vector<std::string>& theirs) {
  return ask({.text = concat("Otro usuario también cambió|", join(theirs, "|"), "|¿Lo reemplaza con lo suyo?"),
              .caption = "Confirme",
              .sign = Sign::question,
              .buttons = {Answer::yes, Answer::no},
              .preferred = Answer::no}) == Answer::yes;
}

void stop(std::string_view text) {
  // A box told before returns here, which the caller takes as going on.
  if (!TellingOnce::first_time(concat("Alto|", text))) return;
  if (!screen_for_a_box().goes_on_after(text)) throw EndProgram{};
}

std::vector<std::string> choose_files(const FileDialog& dialog) {
  std::vector<std::string> names = screen_for_a_box().choose_files(dialog);
  for (std::string& name : names) name = windows_spelling(name);
  return names;
}

std::optional<std::string> choose_file(const FileDialog& dialog) {
  const std::vector<std::string> names = choose_files(dialog);
  return names.empty() ? std::nullopt : std::optional(names.front());
}

std::optional<std::string> popup(const std::vector<MenuItem>& items) { return screen_for_a_box().popup(items); }

// No box opens, so nothing is repainted first.
void set_clipboard(std::string_view text) { screen().set_clipboard(text); }

int shell_execute(std::string_view file) {
  if (file_exists(file)) return is_document(file) ? screen().open_document(file) : shell_result::no_association;
  // A name without a folder counts as having one, so it gives file_not_found; path_not_found is
  // for a named folder that doesn't exist.
  const bool has_its_folder = folder_of(file).empty() || folder_exists(folder_of(file));
  return has_its_folder ? shell_result::file_not_found : shell_result::path_not_found;
}

}  // namespace quor
