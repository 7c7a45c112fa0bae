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

// False when the folder can't take the file: every other file would fail the same way, so the run stops at once.
bool write_include(const Vrf& file) {
  const std::string code(clip(file.archivo));
  if (refusal_as_file_name(code)) {
    message(concat("ERROR", FileError(code, EINVAL).describe(), '-', EINVAL));
    return true;
  }
  const std::string folder(clip(glo.pthfilinc));
  try {
    const std::string path = concat(folder, code, ".Inc");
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
    message(concat("ERROR", FileError(folder, error.code()).describe(), '-', error.code()));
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
  for (std::int64_t done = 0; const Vrf& file : files) {
    show_progress(++done, std::ssize(files));
    if (!write_include(file)) break;
  }
}

}  // namespace quor
