// TUDE.DLL stands in for the suite's module of that name. Its one procedure exports the tables that GLO:STRING
// names to a file, or imports them from one when GLO:PRCIMP is set.

#include "platform/suite/qyv55.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/dialogs.h"
#include "tude/configuration_file.h"

namespace quor::tude {
namespace {

constexpr std::string_view procedure = "Pram:BrwImpExpVRF";

std::optional<std::string> choose_configuration(std::string title, FileDialog::Wants wants) {
  return choose_file({std::move(title), {{"Configuración", "*.tud"}, {"Todos", "*.*"}}, wants, "Configuracion.tud"});
}

// One line for each table.
std::string row_counts(const Configuration& configuration) {
  std::string text;
  for (const auto& [table, rows] : configuration) text += concat('|', table->schema->name(), ": ", rows.size());
  return text;
}

void export_tables(const TableList& tables) {
  const auto file = choose_configuration("Exportar la configuración", FileDialog::Wants::new_file);
  if (!file || (file_exists(*file) && !confirms_replacing(*file, "Exportación"))) return;
  const Configuration configuration = read_tables(tables);
  write_file(*file, configuration_text(configuration));
  message(concat("Registros exportados a ", file_name_of(*file), row_counts(configuration)), "Exportación");
}

void import_tables(const TableList& tables) {
  const auto file = choose_configuration("Importar la configuración", FileDialog::Wants::file);
  if (!file) return;
  const auto text = read_file(*file);
  if (!text) throw FileError(*file, ENOENT);
  const auto [configuration, refusal] = parse_configuration(*text, tables);
  if (!refusal.empty()) return message(concat(refusal, "|No se cambió nada"), "Revise", Sign::hand);
  const std::string question = concat("Los registros de estas tablas se reemplazan por los de ", file_name_of(*file),
                                      row_counts(configuration), "|¿Continúa?");
  if (!confirm(question, "Importación")) return;
  if (!replace_tables(configuration)) {
    return message("El archivo no trae nada que importar|Los registros anteriores se conservan", "Revise",
                   Sign::exclamation);
  }
  message("Configuración importada", "Importación");
}

void transfer(const TableList& tables) {
  const auto rights = o_verifi(qyv.usuario, qyv.aplicacion, procedure);
  if (!rights) return;
  if (vord::glo.prcimp == 0) return export_tables(tables);
  if (rights->a_mod) return import_tables(tables);
  message(concat("No tiene derecho a modificar con ", procedure), "Seguridad", Sign::hand);
}

void BrwImpExpVRF() {
  const TableList tables = tables_of_filter(vord::glo.string);
  if (tables.empty()) return message(concat("Filtro de tablas no válido|", vord::glo.string), "Revise", Sign::hand);
  try {
    transfer(tables);
  } catch (const DatabaseError& error) {
    message(concat(error.what(), ' ', error.driver_message(), "|No se cambió nada"), "Revise", Sign::hand);
  } catch (const FileError& error) {
    message(error.describe() + "|No se cambió nada", "Revise", Sign::hand);
  }
}

}  // namespace
}  // namespace quor::tude

extern "C" void* quor_export(const char* name) {
  const std::string_view symbol = name != nullptr ? name : "";
  const bool known = quor::same_name(symbol.substr(0, symbol.find('@')), quor::tude::procedure);
  return known ? reinterpret_cast<void*>(&quor::tude::BrwImpExpVRF) : nullptr;
}
