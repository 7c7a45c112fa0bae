/*
 * Offers a table for export in a dialog, then writes it to a file and opens it, or sends it to the
 * preview for the printer. `file_formats` drives the choice: its names fill the list, and the
 * entry found under the chosen name gives the extension and the writer. A name without an entry
 * means the printer. The dialog refers to the caller's table, which must last until `run` returns.
 */
#include "platform/suite/list_export.h"

#include "platform/system/encoding.h"
#include "platform/system/paths.h"
#include "platform/ui/list.h"
#include "platform/ui/preview.h"

namespace quor {
namespace {

struct FileFormat {
  std::string_view name;
  std::string_view extension;
  void (*write)(std::string_view path, const TextTable& table);
  bool in_windows_1252 = false;  // a letter that the code page lacks becomes "?"
};

// The names are both what the user sees and what `format_` is matched against.
constexpr FileFormat file_formats[] = {
    {"HTML", ".html", write_html}, {"Excel", ".xlsx", write_xlsx},
    {"Word", ".rtf", write_rtf},   {"ASCII", ".csv", write_delimited, true},
    {"XML", ".xml", write_xml},
};

// The rows, from 1, that hold a letter that Windows-1252 lacks; the first few.
std::string rows_losing_letters(const TextTable& table) {
  constexpr std::size_t most_named = 10;
  std::vector<std::string> numbers;
  for (std::size_t at = 0; at < table.rows.size(); ++at) {
    if (std::ranges::none_of(table.rows[at],
                             [](const std::string& cell) { return lacking_in_windows_1252(cell).has_value(); })) {
      continue;
    }
    // An eleventh row ends the search and puts "…" after the ten named; exactly ten are listed
    // without it.
    if (numbers.size() == most_named) return join(numbers, ", ") + "…";
    numbers.push_back(concat(at + 1));
  }
  return join(numbers, ", ");
}

// Each value as its picture shows it, in columns as wide as they need to be.
std::vector<std::string> aligned_lines(const TextTable& table) {
  // Two lines more than there are rows, for the titles and the dashes under them. Each row must
  // have a cell for every column.
  std::vector<std::string> lines(table.rows.size() + 2);
  for (std::size_t at = 0; const TextTable::Column& column : table.columns) {
    std::vector<std::string> cells = {column.title, ""};
    for (const TextTable::Row& row : table.rows) cells.push_back(cell_text(column.picture, row[at]));
    // The title counts towards the width, so "Saldo" over "7" and "1250" gives 5, and each cell is
    // padded to 6 to leave a gap.
    const std::size_t width = length(std::ranges::max(cells, {}, length));
    cells[1].assign(width, '-');
    for (std::size_t line = 0; line < lines.size(); ++line) lines[line] += padded(cells[line], width + 1);
    ++at;
  }
  return lines;
}

void print(const TextTable& table) {
  const std::vector<std::string> lines = aligned_lines(table);
  // The first two lines, titles and dashes, are handed over apart from the rows.
  const auto body = lines.begin() + 2;
  preview_lines(table.title, {body, lines.end()}, {lines.begin(), body});
}

class ExportDialog : public WindowManager {
 public:
  ExportDialog(const TextTable& table, std::string base_name) : table_(table), file_(std::move(base_name)) {
    // `format_` already holds "Excel" here, which has an entry, so the lookup is not null. Another
    // starting value must be in `file_formats` too.
    file_ += file_format()->extension;
  }

 private:
  Window layout() override {
    std::vector<Choice> formats;
    for (const FileFormat& format : file_formats) formats.emplace_back(format.name);
    formats.emplace_back("Impresora");
    return {
        "Exportar " + table_.title,
        {option("Formato :", {"Formato", format_}, std::move(formats)).on_accept([this] { follow_format(); }),
         row({entry("Archivo :", {"Archivo", file_}, "@s255").require(),
              lookup_button("?LookupFile", [this] { locate_file(); })})
             .enabled_when([this] { return file_format() != nullptr; }),
         row({label(concat("Registros: ", table_.rows.size())), spacer(),
              button("Aceptar", "?OK", [this] { complete(); }).as(Role::accept).with(Icon::accept), cancel_button()})}};
  }

  // Null for the printer.
  const FileFormat* file_format() const {
    const auto* const format = std::ranges::find(file_formats, format_, &FileFormat::name);
    return format == std::end(file_formats) ? nullptr : format;
  }

  void follow_format() {
    // The extension follows a change of format, "lista.xlsx" becoming "lista.csv". While all
    // entries are being accepted the name is left alone, so an extension that the user typed
    // survives.
    if (accepting_all() || file_format() == nullptr || blank(file_)) return;
    file_ = concat(without_extension(file_), file_format()->extension);
  }

  void locate_file() {
    // Relies on its button being enabled only for a file format, since the lookup is null for the
    // printer.
    const FileMask mask{format_, concat('*', file_format()->extension)};
    // A cancelled choice leaves the name as it was.
    file_ = choose_file({"Exportar a", {mask}, FileDialog::Wants::new_file, file_}).value_or(file_);
  }

  void complete() {
    if (!accept_all()) return;
    if (file_format() == nullptr) {
      print(table_);
    } else if (!write_and_open()) {
      // The user declined to replace the file, so the dialog stays open for another name.
      return;
    }
    close(Response::completed);
  }

  bool write_and_open() {
    // Has to come before the check for an existing file, which must look at the name that is
    // written. An extension typed by the user stays, even one of another format.
    if (extension_of(file_).empty()) file_ += file_format()->extension;
    if (file_exists(file_) && !confirms_replacing(file_, "Exportar")) return false;
    file_format()->write(file_, table_);
    // Only the format in Windows-1252 can lose letters, so the rows are searched for that one
    // alone. The file is already written and stays.
    if (const std::string rows = file_format()->in_windows_1252 ? rows_losing_letters(table_) : ""; !rows.empty()) {
      message(concat("Las filas ", rows, " tienen letras que no existen en Windows-1252 y quedaron como ? en|", file_),
              "Exportar", Sign::exclamation);
    }
    // A file that no program opens is still exported, so the user is told where it is and the
    // dialog closes.
    if (shell_execute(file_) < shell_result::opened) message("La lista quedó exportada en|" + file_, "Exportar");
    return true;
  }

  const TextTable& table_;
  std::string format_ = "Excel";
  std::string file_;
};

}  // namespace

void winexpexcel(const TextTable& table, std::string base_name) { ExportDialog(table, std::move(base_name)).run(); }

}  // namespace quor
