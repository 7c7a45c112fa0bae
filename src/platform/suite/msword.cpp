/*
 * Composes an RTF document from text sent piece by piece. The text waits in `unplaced_` until a
 * table, a save or a showing needs it, because `creartabla` decides afterwards which of the last
 * paragraphs become cells.
 */
#include "platform/suite/msword.h"

#include "platform/system/paths.h"
#include "platform/system/text.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

void open_document(std::string_view name) {
  if (shell_execute(name) < shell_result::opened)
    message(concat("No se pudo abrir el documento|", name), "Word", Sign::hand);
}

}  // namespace

void MsWord::abrirarchivo(std::string name) {
  name_ = std::move(name);
  unplaced_.clear();
  document_ = Rtf();
  has_unsaved_text_ = false;
}

std::vector<std::string> MsWord::place_paragraphs(std::size_t held_back) {
  // Emptying `unplaced_` keeps text from being placed twice. A closing CR leaves an empty piece,
  // which is dropped: "a\rb\r" with one held back places "a" and returns "b".
  std::vector<std::string> paragraphs = split(std::exchange(unplaced_, {}), "\r");
  if (!paragraphs.empty() && paragraphs.back().empty()) paragraphs.pop_back();
  has_unsaved_text_ = has_unsaved_text_ || !paragraphs.empty();
  const auto held = paragraphs.end() - static_cast<std::ptrdiff_t>(std::min(held_back, paragraphs.size()));
  for (auto paragraph = paragraphs.begin(); paragraph != held; ++paragraph) document_.add_paragraph(*paragraph);
  return {held, paragraphs.end()};
}

void MsWord::creartabla(std::size_t rows) {
  std::vector<Rtf::Row> cells;
  for (const std::string& paragraph : place_paragraphs(rows)) cells.push_back(split(paragraph, "\t"));
  // The first row sets the number of columns.
  if (!cells.empty()) document_.add_table(cells, std::vector(cells.front().size(), 1));
}

void MsWord::guardar(std::string name) {
  place_paragraphs();
  // If this throws, the name and the composed text remain for another attempt; the state is reset
  // only after a successful write.
  write_file(name, document_.bytes(), Existing::keep);
  abrirarchivo(std::move(name));
}

void MsWord::mostrar() {
  place_paragraphs();
  open_document(name_);
  if (!has_unsaved_text_) return;
  open_document(beside_.emplace_back(without_extension(name_), extension_of(name_), document_.bytes()).path());
}

}  // namespace quor
