/*
 * Opens the Word document of a policy, or creates it, and can write into it a table of the merge
 * fields. The path is built from the policy's folder and model name once that name has passed as a
 * plain file name. Whether the file exists then decides between opening and creating, whether the
 * user is asked, and whether the result is saved here. The rows come from the Plx records of the
 * policy, one tab-separated line for each, and are turned into a table at the end.
 */
#include "policies/merge_document.h"

#include "platform/system/paths.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

// No separator is added, so pthdoc has to end in one. A leading "." stands for the current folder:
// with C:\APP, ".\DOCS\" and "CARTA" give C:\APP\DOCS\CARTA.DOC, as substr(1) keeps the backslash.
std::string document_name(const Plt& policy) {
  const std::string name = concat(clip(policy.pthdoc), clip(policy.doc_modelo), ".DOC");
  return name.starts_with(".\\") ? windows_spelling(current_folder()) + name.substr(1) : name;
}

// The kind of relation decides which column names the source; a relation that is neither of the
// two falls back to val_a.
std::string_view source_of(const Plx& field) {
  if (same_name(field.relacion, "Archivo")) return field.campo_rel;
  if (same_name(field.relacion, "Funcion")) return field.idffnc;
  return field.val_a;
}

// A TAB or a CR in a value would tear the table.
std::string cell(std::string_view value) { return replace_all(replace_all(clip(value), "\t", " "), "\r", ""); }

void send_fields(MsWord& word, std::string_view name, const std::vector<Plx>& fields) {
  word.enviartexto("Estos Son Los Campos de Combinacion Utilizables en Este Formato\r\r\r");
  word.enviartexto(concat("El Nombre del Formato es ", name, "\r\r"));
  word.enviartexto("Campos Relacionados\tCampos de Combinacion\r");
  for (const Plx& field : fields) word.enviartexto(concat(cell(source_of(field)), "\t&", cell(field.nom_campo), "&\r"));
  // One row for the headings and one for each field: 3 fields make 4 rows. It must match the lines
  // sent just above.
  word.creartabla(fields.size() + 1);
}

}  // namespace

void show_merge_document(MsWord& word, const Plt& policy) {
  if (!is_plain_name(policy.doc_modelo)) {
    return message(concat("El Documento Modelo no sirve como nombre de archivo: ", policy.doc_modelo), "Revise",
                   Sign::hand);
  }
  const std::string name = document_name(policy);
  const bool exists = file_exists(name);
  // A new document gets its fields without a question. For an existing one the user may decline,
  // and it is then shown as it was.
  const bool sends_fields = !exists || confirm("Documento ya Creado - Enviar Campos Nuevamente ?", "Atencion");

  if (exists) {
    word.abrirarchivo(name);
  } else {
    word.creararchivo();
  }
  if (sends_fields) send_fields(word, name, Plx::table.rows(Plx::plxllave, {policy.politica}));
  // Only a new document is saved under the name here; one that was opened is left for the user to
  // save, even after the fields were sent again.
  if (!exists) word.guardar(name);
  word.mostrar();
}

}  // namespace quor
