#include "frame/import_window.h"

#include "frame/globals.h"
#include "frame/process_turn.h"
#include "frame/progress.h"

namespace quor {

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
  if (const auto file = choose_file({"Localizar Archivo", {look_.mask}})) inputfilename = *file;
}

void ImportWindow::import_file() {
  close();  // whatever the outcome
  const auto turn = take_turn(look_.title);
  if (!turn) return;
  auto text = LineReader::open(inputfilename, look_.line_width);
  if (!text) return message("Arcivo no Existe", "Revise", Sign::hand);
  const ProgressScope progress;
  const TellingOnce telling_once;
  import_text(*text);
}

}  // namespace quor
