#include "dictionary/declarations.h"
#include "frame/generated_file.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/process_turn.h"
#include "frame/progress.h"
#include "frame/sql_errors.h"
#include "platform/suite/wopa.h"
#include "platform/system/disk.h"
#include "platform/system/paths.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

// "ERROR", the reason and the file, "-" and the code, run together.
void tell_failure(std::string_view reason, std::string_view file, int code) {
  message(concat("ERROR", reason, ": ", file, '-', code));
}
void tell_failure(const FileError& error) { tell_failure(error.what(), error.path(), error.code()); }

// The file itself, when it is there; else its folder, which may be there and still take no new file.
void tell_failure(const FileError& error, const std::string& path, const std::string& folder) {
  if (file_exists(path)) return tell_failure(FileError(path, error.code(), error.what()));
  const bool takes_no_file = error.code() == ENOENT && folder_exists(folder);
  tell_failure(takes_no_file ? "La carpeta no admite archivos nuevos" : error.what(), folder, error.code());
}

// False when the folder can't take the file: every other file would fail the same way, so the run stops at once.
// A code that can't be a file's name is noted in `unnamed`, to be told once for the run.
bool write_include(const Vrf& file, std::vector<std::string>& unnamed) {
  const std::string code(clip(file.archivo));
  if (refusal_as_file_name(code)) {
    unnamed.push_back(code);
    return true;
  }
  const std::string folder(clip(glo.pthfilinc));
  const std::string path = concat(folder, code, ".Inc");
  try {
    const auto lines = include_lines(read_dictionary_file(file));
    if (const auto other = other_writer(path, code, lines)) {
      message(concat("No se genera: ", kept_because(path, *other)), "Revise", Sign::hand);
      return true;
    }
    replace_if_changed(path, lines, "Bak");
    remember_writer(path, code);
    if (const auto warning = lost_character_warning(path, lines)) message(*warning, "Revise", Sign::exclamation);
  } catch (const DatabaseError& error) {
    stop_at(error, sql_box::error_and_code);
  } catch (const FileError& error) {
    tell_failure(error, path, folder);
    return false;
  }
  return true;
}

}  // namespace

void VASK::GENINC() {
  glo.pthfilinc = leervsv("PthFilInc", "Path de archivo de Inclusiones", "Alfanumerica", "");
  if (blank(glo.pthfilinc)) return;
  const auto turn = take_turn("Generar Includes");
  if (!turn) return;

  const ProgressScope progress;
  const TellingOnce telling_once;
  const std::vector<Vrf> files = read_or_stop([] { return Vrf::table.rows(Vrf::vrfllave); }, sql_box::error_and_code);
  std::vector<std::string> unnamed;
  for (std::int64_t done = 0; const Vrf& file : files) {
    show_progress(++done, std::ssize(files));
    if (!write_include(file, unnamed)) break;
  }
  if (!unnamed.empty()) tell_failure(FileError(join(unnamed, ", "), EINVAL));
}

}  // namespace quor
