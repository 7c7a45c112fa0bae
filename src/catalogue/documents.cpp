/*
 * Turns one Word or RTF document into a text file by running an external converter through a batch
 * file. convertir_documento checks the name, writes the batch file into a scratch folder, runs it,
 * and judges the outcome by two signs: the text file beside the document and the exit status. A
 * failure on the way ends in an empty optional. The functions for names only work on text, so a
 * caller that wants the normalised name on disk must rename the document itself.
 */
#include "catalogue/documents.h"

#include <memory>

#include "frame/process_log.h"
#include "platform/system/batch_file.h"
#include "platform/system/encoding.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/temporary_file.h"
#include "platform/system/text.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

constexpr std::string_view extensions[] = {".Doc", ".Docx", ".Rtf"};

constexpr std::pair<std::string_view, std::string_view> replacements[] = {
    {".", "_"}, {" ", "_"}, {"Á", "A"}, {"á", "A"}, {"É", "E"}, {"é", "E"}, {"Í", "I"},
    {"í", "I"}, {"Ó", "O"}, {"ó", "O"}, {"Ú", "U"}, {"ú", "U"}, {"Ñ", "n"}, {"ñ", "n"},
};

constexpr std::string_view batch_file = "Convert.bat";
constexpr std::chrono::seconds time_limit{90};  // longer than the converter's own, so that it can clean up first

// In a folder that nobody else may enter, so that two hosts converting in one folder never run each other's, and no
// other account can change what runs. It is read back through the file that was written, not by its name.
std::unique_ptr<TemporaryFile> write_batch_file(const PrivateFolder& scratch, std::string_view argument) {
  try {
    return std::make_unique<TemporaryFile>(concat(scratch.path(), '/', batch_file),
                                           encode_lines({concat("DoctoText.exe ", argument)}), Durability::cached);
  } catch (const FileError&) {
    log_line(concat("No existe el archivo .bat ", batch_file, "  Procsso no se ejecuto"));
    return nullptr;
  }
}

// The default is a failed run, which is what a run that could not even be started gives back.
struct Run {
  bool ended_well = false;
  std::string reason;  // what the converter told, if anything
};

Run run_converter(const TemporaryFile& batch, const PrivateFolder& scratch, std::string_view document) {
  const std::string errors = scratch.path() + "/errors";
  try {
    const std::optional<int> status = run_batch_file(batch.handle(), time_limit, errors);
    if (!status) log_line(concat("El conversor no terminó a tiempo con ", document));
    const std::vector<std::string> told = read_lines(errors).value_or(std::vector<std::string>{});
    // After a timeout the status is empty, and an empty optional never equals 0, so such a run
    // counts as failed. Only the first line of the errors is kept as the reason.
    return {.ended_well = status == 0, .reason = told.empty() ? "" : told.front()};
  } catch (const FileError& error) {
    stop(concat(error.code(), ' ', error.describe()));
    return {};
  }
}

std::string with_reason(std::string line, std::string_view reason) {
  return reason.empty() ? line : concat(line, ". ", reason);
}

}  // namespace

bool is_document(std::string_view name) {
  return std::ranges::any_of(extensions, [name](auto extension) { return same_name(extension_of(name), extension); });
}

std::string normalised_name(std::string_view name) {
  std::string base = decode(clip(without_extension(name)));
  // The pairs work on the base alone, so the point before the extension survives: "Informe
  // médico.v2.doc" becomes "Informe_mEdico_v2.doc".
  for (const auto& [from, to] : replacements) base = replace_all(base, from, to);
  return concat(base, clip(extension_of(name)));
}

std::string text_name_of(std::string_view document) { return concat(without_extension(document), ".txt"); }

std::optional<std::string> convertir_documento(std::string_view folder, std::string_view name) {
  const std::string document = concat(folder, '\\', name);
  set_clipboard(document);
  const auto argument = batch_argument(document);
  if (!argument || !is_plain_name(name)) {
    // Line breaks in the name are shown as "?", so that one document can't fill several lines of
    // the log.
    log_line(concat("Nombre de archivo no válido: ", replace_all(replace_all(document, "\r", "?"), "\n", "?")));
    return std::nullopt;
  }
  // Declared before the batch file, so that it is destroyed after it: the file goes first, then
  // its folder.
  const PrivateFolder scratch("quor-conversion");
  const auto batch = write_batch_file(scratch, *argument);
  if (!batch) return std::nullopt;
  const Run run = run_converter(*batch, scratch, document);

  std::string text_name = text_name_of(name);
  const std::string text = concat(folder, '\\', text_name);
  // The file is looked for whatever the status was, since a failed run may find an earlier text
  // here. That case gets its own message below.
  if (!file_exists(text)) {
    log_line(with_reason("NO se creo el archivo " + text, run.reason));
    return std::nullopt;
  }
  // An earlier text is not this document's conversion.
  if (!run.ended_well) {
    log_line(with_reason(concat("No se pudo convertir ", document, ": queda el texto anterior"), run.reason));
    return std::nullopt;
  }
  return text_name;
}

}  // namespace quor
