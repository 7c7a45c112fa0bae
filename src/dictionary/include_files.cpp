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

// False when the folder is missing, so that every other file would fail the same way.
bool write_include(const Vrf& file) {
  const std::string code(clip(file.archivo));
  try {
    if (!is_plain_name(code)) throw FileError(code, EINVAL);
    const std::string path = concat(clip(glo.pthfilinc), code, ".Inc");
    const auto lines = include_lines(read_dictionary_file(file));
    replace_if_changed(path, lines, "Bak");
    if (const auto warning = lost_character_warning(path, lines)) message(*warning, "Revise", Sign::exclamation);
  } catch (const DatabaseError& error) {
    stop_at(error, sql_box::error_and_code);
  } catch (const FileError& error) {
    message(concat("ERROR", error.describe(), '-', error.code()));
    return error.code() != ENOENT;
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
  const std::vector<Vrf> files = read_or_stop([] { return Vrf::table.rows(Vrf::vrfllave); }, sql_box::error_and_code);
  for (std::int64_t done = 0; const Vrf& file : files) {
    show_progress(++done, std::ssize(files));
    if (!write_include(file)) break;
  }
}

}  // namespace quor
