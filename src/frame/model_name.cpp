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

// Any number of hosts that find no model make one row, and take the name that it holds. A name that is there stays,
// even when it could not be read a moment ago.
std::string store_default(std::string_view fallback) {
  try {
    Transaction transaction;
    if (!Vsy::table.add_if_empty({.mdlgen = fallback})) {
      run_sql("UPDATE VSY SET MDLGEN = ? WHERE MDLGEN IS NULL OR TRIM(MDLGEN) = ''", {fallback});
    }
    const std::vector<Vsy> stored = Vsy::table.select("SELECT * FROM VSY");
    transaction.commit();
    return std::string(clip(stored.front().mdlgen));
  } catch (const DatabaseError& error) {
    active_error_manager().report("No se pudo grabar el modelo en Parametros|" + error.driver_message());
    return std::string(fallback);
  }
}

// Nothing when the parameters can't be read: what is stored is unknown, and must not be taken for missing.
std::optional<std::string> default_name(std::string_view fallback) {
  const auto parameters = read_or_stop([] { return std::optional(Vsy::table.select("SELECT * FROM VSY")); });
  if (!parameters) return std::nullopt;
  if (!parameters->empty() && !blank(parameters->front().mdlgen)) return std::string(clip(parameters->front().mdlgen));
  message("Modelo no definido en Parametros", "", Sign::hand);
  return store_default(fallback);
}

}  // namespace

bool read_model_name(std::string_view fallback) {
  const auto stored = default_name(fallback);
  if (!stored) return false;
  try {
    glo.mdlgen = company_ini().fetch(company_section(), "MdlGen" + upper(clip(qyv.aplicacion)), *stored);
  } catch (const FileError& error) {
    active_error_manager().report(error.describe());
    return false;
  }
  return true;
}

// Under the key without the application, so it never hides a later change of the parameters.
void write_model_name() { company_ini().update(company_section(), "MdlGen", clip(glo.mdlgen)); }

}  // namespace quor
