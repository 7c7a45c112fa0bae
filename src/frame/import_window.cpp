/*
 * Lays out a window around the shared inputfilename and runs the import behind its button. The
 * entry and the file picker both fill that name; import_file then takes a turn, checks the file
 * and hands an open reader to the derived class's import_text.
 */
#include "frame/import_window.h"

#include "frame/globals.h"
#include "frame/process_turn.h"
#include "frame/progress.h"

namespace quor {
namespace {

// Read once before the import, so that a file that holds no text is refused before anything changes.
bool holds_text(std::string_view path) {
  auto text = LineReader::open(path, LineReader::any_width);
  if (!text) return false;
  while (const auto line = text->next()) {
    if (line->find('\0') != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

Window ImportWindow::layout() {
  return {look_.title,
          {heading(),
           row({entry(look_.prompt, {"InputFileName", inputfilename}, "@s255").status("Diccionario / Programa Fuente"),
                lookup_button("?LookupFile", [this] { locate_file(); })}),
           progress_bar(),
           row({spacer(), button(look_.action, "?Button2", [this] { import_file(); }).as(Role::accept).with(Icon::run),
                close_button()})}};
}

void ImportWindow::locate_file() const {
  // A cancelled choice leaves the name as it was.
  if (const auto file = choose_file({"Localizar Archivo", {look_.mask}})) inputfilename = *file;
}

void ImportWindow::import_file() {
  close();  // whatever the outcome
  const auto turn = take_turn(look_.title);
  if (!turn) return;
  auto text = LineReader::open(inputfilename, look_.line_width);
  if (!text) return message("Arcivo no Existe", "Revise", Sign::hand);
  // The check reads through a reader of its own, so `text` still stands at the first line for
  // import_text.
  if (!holds_text(inputfilename)) {
    return message(concat(clip(inputfilename), " no es un texto que se pueda leer|No se cambió nada"), "Revise",
                   Sign::hand);
  }
  // Both scopes last until import_text returns.
  const ProgressScope progress;
  const TellingOnce telling_once;
  import_text(*text);
}

}  // namespace quor
