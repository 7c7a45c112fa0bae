/*
 * Reads from the rights tables what a user may run and how a group is restricted on a control, and
 * opens help documents through the desktop. o_verifi takes its answer from stored_rights, leaves
 * it in qyv.rights and shows the refusal itself. leerspr and leerscc search the same key of Qyvctl
 * to different depths. o_traertf goes from a document to its current version and hands that
 * version's file to the desktop.
 */
#include "platform/suite/qyv55.h"

#include "platform/suite/tables/inventory.h"
#include "platform/suite/tables/rights.h"
#include "platform/system/paths.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

// A nonzero titular settles the answer before any grant is read. For other users a missing grant
// and one with ejecuta 0 both give nothing.
std::optional<Rights> stored_rights(std::string_view user, std::string_view application, std::string_view procedure) {
  const auto account = Qyvusr::table.find(Qyvusr::qyvusrllave, {user});
  if (account && account->titular != 0) return Rights{true, true, true, true};
  const auto grant = Qyvprc::table.find(Qyvprc::qyvprcllave, {user, application, procedure});
  if (!grant || grant->ejecuta == 0) return std::nullopt;
  return Rights{grant->a_adi != 0, grant->a_mod != 0, grant->a_bor != 0, grant->a_veronly != 0};
}

// Why the desktop did not open a help document.
std::string not_opened(std::string_view file, int result) {
  switch (result) {
    case shell_result::file_not_found: return concat("El documento de ayuda no existe|", file);
    case shell_result::path_not_found: return concat("No existe la carpeta del documento de ayuda|", file);
    case shell_result::no_association:
      return concat("Ningún programa de este equipo abre los archivos ", extension_of(file), "|", file);
    default: return concat("No se pudo abrir el documento de ayuda|", file);
  }
}

}  // namespace

std::optional<Rights> o_verifi(std::string_view user, std::string_view application, std::string_view procedure) {
  const auto rights = stored_rights(user, application, procedure);
  // Written on refusal too, so that the rights of the procedure checked before do not stay behind.
  qyv.rights = rights.value_or(Rights{});
  if (!rights) message(concat("No tiene derecho a ejecutar ", procedure), "Seguridad", Sign::hand);
  return rights;
}

bool leerspr(std::string_view application, std::string_view procedure) {
  return Qyvctl::table.find(Qyvctl::qyvctlllave, {application, procedure}).has_value();
}

ControlRight leerscc(std::string_view application, std::string_view procedure, std::string_view control,
                     std::string_view group) {
  // The key takes the group before the control, the reverse of the parameters.
  const Qyvctl right =
      Qyvctl::table.find(Qyvctl::qyvctlllave, {application, procedure, group, control}).value_or(Qyvctl{});
  return {right.sccnoejec, right.sccver};
}

void o_traertf(std::string_view document, std::string_view /*application*/, std::string_view program,
               std::string_view procedure) {
  // documento holds 20 characters, so a name of 24 is looked up by its first 20.
  const Dcm wanted{.documento = document};  // cut as it was when it was filed
  const auto filed = Dcm::table.find(Dcm::dcmllave, {wanted.documento});
  // A document that is not filed and one whose current version has no row of its own end in the
  // same message.
  const auto version = filed ? Dcmv::table.find(Dcmv::dcmvllave, {filed->documento, filed->version}) : std::nullopt;
  const std::string caption = concat("Ayuda de ", program);
  if (!version) return message(concat("No hay documento de ayuda para ", procedure), caption, Sign::exclamation);
  if (const int result = shell_execute(version->archivo); result < shell_result::opened) {
    message(not_opened(version->archivo, result), caption, Sign::hand);
  }
}

}  // namespace quor
