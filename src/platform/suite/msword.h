// VORD's road to the word processor.
#pragma once

#include <list>

#include "platform/system/documents/rtf.h"
#include "platform/system/files.h"

namespace quor {

// Composes one document at a time, as RTF, and shows it through the shell. A document that exists is never
// changed: what is sent to it shows beside it in a second one, which lasts as long as this object.
class MsWord {
 public:
  void creararchivo() { abrirarchivo({}); }
  void abrirarchivo(std::string name);

  // CR ends a paragraph.
  void enviartexto(std::string_view text) { unplaced_ += text; }
  // Makes a table of the last paragraphs sent, in which TAB separates the cells.
  void creartabla(std::size_t rows);

  // These two throw FileError. Saving never replaces a file.
  void guardar(std::string name);
  void mostrar();

 private:
  // Gives the last `held_back` paragraphs instead of placing them.
  std::vector<std::string> place_paragraphs(std::size_t held_back = 0);

  std::string name_;
  std::string unplaced_;
  Rtf document_;
  bool has_unsaved_text_ = false;
  std::list<PassingFile> beside_;
};

}  // namespace quor
