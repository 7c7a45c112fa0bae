/*
 * Loads a text file into the lines that a list shows, and looks for text in them. Loading replaces
 * lines, path and last hit together; searching starts at the highlighted line and moves the
 * highlight to the hit; printing hands the loaded lines to the preview. The last search is kept,
 * both to fill in the dialog and to tell a repeated search from a new one.
 */
#include "platform/ui/text_viewer.h"

#include <cerrno>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/preview.h"

namespace quor {
namespace {

constexpr std::size_t widest_line = 255;

class SearchDialog : public WindowManager {
 public:
  explicit SearchDialog(TextViewer::Search& search) : search_(search) {}

 private:
  Window layout() override {
    const Handler complete = [this] {
      if (accept_all()) close(Response::completed);
    };
    return {"Buscar",
            {entry("Texto :", {"Texto", search_.text}, "@s60").require(),
             check("Distinguir mayúsculas", {"Mayusculas", search_.exact_case}),
             check("Hacia arriba", {"Arriba", search_.upwards}),
             row({spacer(), button("Buscar", "?OK", complete).as(Role::accept).with(Icon::search), cancel_button()})}};
  }

  TextViewer::Search& search_;
};

}  // namespace

Control TextViewer::list(std::string name) {
  return list_.list(std::move(name), {{"", std::identity{}, "@s255"}}).fixed_pitch().lines(30);
}

void TextViewer::show(const std::string& path) {
  path_.clear();
  lines_.clear();
  found_.reset();
  list_.select(0);
  auto lines = read_lines(path, widest_line);
  // A file that exists but gave no lines is reported as access denied, otherwise as not found.
  if (!lines) throw FileError(path, file_exists(path) ? EACCES : ENOENT);
  lines_ = std::move(*lines);
  // Set last, because shows_file() goes by it.
  path_ = path;
}

void TextViewer::search() {
  // The dialog edits a copy, so backing out leaves the last search as it was.
  Search wanted = search_;
  if (SearchDialog(wanted).run() != Response::completed) return;
  int start = std::max(list_.selected(), 0);
  if (same_name(wanted.text, search_.text) && found_ == start) start += wanted.upwards ? -1 : 1;
  search_ = wanted;

  const auto line = find_from(start);
  if (!line) return message(concat("No se encontró «", search_.text, "»"), "Buscar", Sign::exclamation);
  found_ = line;
  list_.select(*line);
}

// Doesn't wrap around: it ends at the first or last line, according to the direction.
std::optional<int> TextViewer::find_from(int line) const {
  const auto has = search_.exact_case ? contains : contains_any_case;
  for (; line >= 0 && line < std::ssize(lines_); line += search_.upwards ? -1 : 1) {
    if (has(lines_[line], search_.text)) return line;
  }
  return std::nullopt;
}

void TextViewer::print() const { preview_lines(std::string(file_name_of(path_)), lines_); }

}  // namespace quor
