/*
 * Turns the procedures found into stored rows in one of two ways. store_procedures() builds work
 * variables and hands them to one writer, while catalogue_procedures() takes each procedure
 * through graba_catalogo(), which registers its help document first because the catalogue row
 * refers to it. Both pass over procedures without a description, and both return the result of
 * their final commit.
 */
#include "inventory/procedure_rows.h"

#include <map>

#include "frame/progress.h"
#include "platform/suite/host_values.h"

namespace quor {
namespace {

// The help document goes into `atributo` as well as `ayuda`; `atributo` is the field that
// HelpFiles matches against file names.
Wrk llena_wrk(const SuiteProcedure& procedure, std::string_view type) {
  return {.nombre = procedure.name,
          .descripcion = procedure.description,
          .tipo = clip(type),
          .subtipo = procedure.app,
          .atributo = procedure.help_document(),
          .apps = procedure.app,
          .procedimiento = procedure.name,
          .ayuda = procedure.help_document()};
}

// The current version of the procedure's help document; both are registered if they are new.
Dcmv help_version(const SuiteProcedure& procedure) {
  const Dcm document{procedure.help_document(), procedure.description, "Ayuda", 1};
  // The lookup uses the document as the row holds it, not the procedure's full name. A known
  // document returns its current version when that has a row; otherwise control falls through to
  // the first version below.
  if (const auto known = Dcm::table.find(Dcm::dcmllave, {document.documento})) {
    if (auto current = Dcmv::table.find(Dcmv::dcmvllave, {known->documento, known->version})) return *current;
  } else {
    Dcm::table.add(document);
  }
  const std::string_view folder = clip(qyv.pathayuda);
  // Nothing is put between folder and document, so the configured help folder has to end in its
  // separator.
  Dcmv first{document.documento, 1, folder, concat(folder, document.documento, "001.RTF")};
  Dcmv::table.try_add(first);
  return first;
}

// False when the catalogue holds already a procedure of the module under the part of the name that it keeps.
bool graba_catalogo(const SuiteProcedure& procedure, const std::string& folder) {
  const Dcmv help = help_version(procedure);
  const std::string_view application = clip(qyv.aplicacion);
  // Application and module are shared by many procedures, so finding them present is normal and
  // their results are ignored. Only the last insertion, of the procedure itself, decides what is
  // returned.
  Apl::table.try_add({application, concat("Sistema ", application), folder});
  const App module{.aplicacion = application,
                   .modulo = procedure.app,
                   .version = 1,
                   .procedimiento = procedure.name,
                   .ruta = folder + procedure.app,
                   .tipo = "Aplicacion",
                   .apps = procedure.app};
  App::table.try_add(module);
  return Apr::table.try_add({.aplicacion = application,
                             .modulo = module.modulo,
                             .procedimiento = procedure.name,
                             .descripcion = procedure.description,
                             .tipo = "Aplicacion",
                             .documento = help.documento,
                             .ruta = help.archivo,
                             .apps = procedure.app});
}

}  // namespace

bool is_procedure_type(std::string_view type) {
  return same_name(type, "Procedimientos") || same_name(type, "ProcedimientosDll");
}

ProcedureSearch search_for(std::string_view type, std::string_view folder, std::optional<std::string_view> export_file,
                           Trace trace) {
  // Naming an export file does two things: it replaces the mask for exports, and it limits the
  // sources read to those that begin with the application's name.
  ProcedureSearch search{.folder = std::string(blank(folder) ? "." : clip(folder)),
                         .one_application = export_file.has_value(),
                         .origin = origin_of(type),
                         .trace = trace};
  if (export_file) search.exports_mask = clip(*export_file);
  return search;
}

bool store_procedures(const std::vector<SuiteProcedure>& procedures, std::string_view type, Earlier earlier,
                      Trace trace) {
  std::vector<Wrk> rows;
  rows.reserve(procedures.size());
  for (const SuiteProcedure& procedure : procedures) {
    if (!procedure.description.empty()) rows.push_back(llena_wrk(procedure, type));
  }

  WorkVariableWriter writer;
  // Earlier rows are removed before the new ones are written; the other way round, the removal
  // would take the new rows as well. The replacing branch needs `rows` to compare names, so they
  // are moved into the writer only afterwards.
  if (earlier == Earlier::deleted) writer.borra_generadas(type);
  if (earlier == Earlier::replaced) {
    writer.boorar_existe(type, rows, WorkVariableWriter::Match::name, [&](const Wrk& row) {
      trace("BOORAR_EXISTE WRK.NOMBRE ", clip(row.nombre), " WRK:SUBTIPO ", row.subtipo);
    });
  }
  writer.graba_wrk(std::move(rows));
  return writer.commit();
}

bool catalogue_procedures(const std::vector<SuiteProcedure>& procedures, bool empties_first) {
  const std::string folder = windows_spelling(current_folder()) + '\\';
  Replacement replacement;
  // The replacement is already open here, so emptying the tables and filling them again are
  // committed as one.
  if (empties_first) {
    for (const char* table : {"APP", "APR", "DCM", "DCMV"}) run_sql(concat(" DELETE FROM ", table, ' '));
  }
  std::map<std::string, std::string> owners;                              // of the help documents, as stored
  std::map<std::pair<std::string, std::string>, std::string> catalogued;  // by module and name as stored
  for (std::int64_t done = 0; const SuiteProcedure& procedure : procedures) {
    show_progress(++done, std::ssize(procedures));
    if (procedure.description.empty()) continue;
    if (is_plain_name(procedure.help_document())) {
      // The column's own type cuts the name to what the table holds. Two long names that differ
      // only past that width therefore meet under one key in `owners`. The sharing is logged, but
      // the procedure still goes on to the catalogue.
      const decltype(Dcm::documento) document = procedure.help_document();
      const auto [owner, is_new] = owners.try_emplace(document.str(), procedure.name);
      if (!is_new) {
        log_line(concat(procedure.name, " comparte el documento de ayuda ", document, " con ", owner->second));
      }
      const Apr stored{.modulo = procedure.app, .procedimiento = procedure.name};
      const auto [earlier, is_first] =
          catalogued.try_emplace({upper(stored.modulo), upper(stored.procedimiento)}, procedure.name);
      // graba_catalogo() stands first so that it runs for each procedure that gets here. A refusal
      // is logged only when this run met the same key before; a row that was in the catalogue
      // already is left without a message.
      if (!graba_catalogo(procedure, folder) && !is_first) {
        log_line(concat(procedure.name, " no se catalogó: sus primeros ", decltype(Apr::procedimiento)::width,
                        " caracteres son los de ", earlier->second, ", del mismo módulo"));
      }
    } else {
      log_line(concat("Nombre de procedimiento no válido ", procedure.name, " Revise"));
    }
  }
  return replacement.commit();
}

}  // namespace quor
