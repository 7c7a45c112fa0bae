#include "frame/model_name.h"

#include "frame/globals.h"
#include "frame/lifecycle.h"
#include "frame/sql_errors.h"
#include "platform/suite/tables/system.h"
#include "platform/system/disk.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

IniManager company_ini() { return IniManager(".\\QyvEmpr.INI"); }
std::string company_section() { return upper(clip(vord::glo.compania)); }

// A name that is there stays, even when it could not be read a moment ago.
void store_default(std::string_view name) {
  try {
    if (Vsy::table.empty()) return Vsy::table.add({.mdlgen = name});
    run_sql("UPDATE VSY SET MDLGEN = ? WHERE MDLGEN IS NULL OR TRIM(MDLGEN) = ''", {name});
  } catch (const DatabaseError& error) {
    active_error_manager().report("No se pudo grabar el modelo en Parametros|" + error.driver_message());
  }
}

std::string default_name(std::string_view fallback) {
  const std::vector<Vsy> parameters = read_or_stop([] { return Vsy::table.select("SELECT * FROM VSY"); });
  if (!parameters.empty() && !blank(parameters.front().mdlgen)) return std::string(clip(parameters.front().mdlgen));
  message("Modelo no definido en Parametros", "", Sign::hand);
  store_default(fallback);
  return std::string(fallback);
}

}  // namespace

void read_model_name(std::string_view fallback) {
  glo.mdlgen = default_name(fallback);
  try {
    glo.mdlgen = company_ini().fetch(company_section(), "MdlGen" + upper(clip(qyv.aplicacion)), glo.mdlgen);
  } catch (const FileError& error) {
    active_error_manager().report(error.describe());
  }
}

// Under the key without the application, so it never hides a later change of the parameters.
void write_model_name() { company_ini().update(company_section(), "MdlGen", clip(glo.mdlgen)); }

}  // namespace quor
