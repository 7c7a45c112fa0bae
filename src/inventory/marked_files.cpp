/*
 * Keeps the rows behind a list of files that can be marked and worked through. fill() sorts and
 * replaces the rows, the buttons change marks or call the window's `run` with a scope, and
 * process() walks the rows for such a scope in the order shown. The list, the buttons and
 * process() share files_, so a `take` callback must not call fill() while process() is going
 * through it.
 */
#include "inventory/marked_files.h"

#include "frame/progress.h"
#include "platform/database/spanish_order.h"

namespace quor {
namespace {

constexpr int folder_attribute = 0x10;
constexpr int archive_attribute = 0x20;

// The file system keeps no second name, so only a name of the 8.3 form has a short one.
std::string short_name(const FolderEntry& file) {
  const std::string_view stem = without_extension(file.name);
  // "informe.txt" fits and gives "INFORME.TXT"; "mi lista.txt" has a space in its stem and gives
  // nothing.
  const bool fits =
      length(stem) <= 8 && length(extension_of(file.name)) <= 4 && stem.find_first_of(". ") == std::string_view::npos;
  return fits ? upper(file.name) : "";
}

}  // namespace

std::string folder_part(std::string_view pattern) {
  const std::string_view folder = folder_of(clip(pattern));
  return folder.size() > 1 ? std::string(folder.substr(0, folder.size() - 1)) : ".";
}

Control MarkedFiles::list(Headings headings) {
  return list_.list(
      "?QDI", {{std::move(headings.name), &File::name, "@s100"},
               {std::move(headings.short_name), short_name, "@s13"},
               {std::move(headings.date), [](const File& file) { return file.modified.day; }, "@n10"},
               {std::move(headings.time), [](const File& file) { return file.modified.time; }, "@n10"},
               {"Tamaño", &File::size, "@n10"},
               {"", [](const File& file) { return file.is_folder ? folder_attribute : archive_attribute; }, "@n3"},
               {"Marca", &File::marca, "@n1"}});
}

Control MarkedFiles::buttons(const std::function<void(Scope)>& run) {
  const auto unmark = [this] {
    for (File& file : files_) file.marca = false;
  };
  const auto invert = [this] {
    for (File& file : files_) file.marca = !file.marca;
  };
  // The handler keeps its own copy of `run`, because it is called after buttons() has returned.
  // Both scopes last until `run` is done.
  const auto running = [run](Scope scope) {
    return [run, scope] {
      const ProgressScope progress;
      const TellingOnce telling_once;
      run(scope);
    };
  };
  return row({button("Desmarcar", "?Button2", unmark), button("Invertir Marcas ", "?Button4", invert),
              button("Procesar Marcados", "?Button5", running(Scope::marked)).with(Icon::select),
              button("Todos", "?Button6", running(Scope::all)).with(Icon::run)})
      .shown_when([this] { return !files_.empty(); });
}

std::vector<std::string> MarkedFiles::rights_list(std::string folder_entry) {
  return {std::move(folder_entry), "?LookupFile", "?Button2", "?Button4", "?Button5", "?Button6", "?Close"};
}

void MarkedFiles::fill(std::vector<FolderEntry> entries) {
  std::ranges::sort(entries, [](const auto& a, const auto& b) { return spanish::compare(a.name, b.name) < 0; });
  files_.clear();
  for (FolderEntry& entry : entries) files_.push_back({std::move(entry)});
  list_.refresh();
}

void MarkedFiles::process(Scope scope, const std::function<void(const std::string& name)>& take) {
  processed_ = 0;
  for (File& file : files_) {
    // Rows passed over count too, so with 20 rows of which only the third is marked, `take` runs
    // while tally() says 3 of 20.
    ++processed_;
    status_ = concat(" Procesando ", file.name, tally());
    show_progress(processed_, std::ssize(files_));
    if (scope == Scope::marked && !file.marca) continue;
    take(file.name);
    // The mark goes only after `take` returns, so a file whose `take` throws is still marked for
    // another run.
    if (scope == Scope::marked) file.marca = false;
  }
}

}  // namespace quor
