/*
 * Reads the generator's settings from the system variables, and writes the source folder back.
 */
#include "generator/settings.h"

#include "frame/globals.h"
#include "frame/model_name.h"
#include "platform/suite/tables/system.h"
#include "platform/suite/wopa.h"

namespace quor {

GeneratorSettings read_generator_settings() {
  GeneratorSettings settings;
  store(settings.win32, leervsv("Win32", "Win32", "Alfanumerica", "1"));
  settings.pthsrcgen = read_source_folder();
  return settings;
}

std::string read_source_folder() {
  const std::string folder = leervsv("PthSrcGen", "PthSrcGen", "Alfanumerica", "");
  // A blank variable falls back to the library folder.
  return std::string(clip(blank(folder) ? vord::glo.pathdll : folder));
}

// A name that is already set is kept, and nothing is read.
bool ensure_model_name() { return !blank(glo.mdlgen) || read_model_name("Velko55"); }

void store_source_folder(std::string_view folder) {
  // The old row goes and the new one comes in one transaction, so that a failed insert can't lose
  // the variable.
  Transaction transaction;
  run_sql("DELETE FROM VSV WHERE IDVARIABLE = ?", {"PthSrcGen"});
  Vsv::table.add({"PthSrcGen", "PthSrcGen", "Alfanumerica", folder});
  transaction.commit();
}

}  // namespace quor
