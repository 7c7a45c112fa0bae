/*
 * Carries out one run for a type: it settles what happens to the earlier rows, reads the files and
 * stores the result. run() decides on an Earlier value and hands it to one of three paths, for
 * procedures, help files or calls in modules. The last two collect their rows in memory and pass
 * them through crea_wrk to a WorkVariableWriter, whose commit comes last. The path for calls
 * writes two types, the variables and their data, and settles the earlier rows of each separately.
 */
#include "inventory/source_scan.h"

#include "frame/globals.h"
#include "frame/process_turn.h"
#include "frame/progress.h"
#include "frame/sql_errors.h"
#include "inventory/data_values.h"
#include "inventory/help_files.h"
#include "inventory/module_code.h"
#include "inventory/procedure_rows.h"
#include "platform/suite/qyv55.h"

namespace quor {
namespace {

// Nothing after the stop box.
std::optional<std::vector<Wrk>> carga_procedimientos() {
  const auto read = [] {
    return std::optional(Wrk::table.select(
        "SELECT * FROM WRK  WHERE  WRK.TIPO IN('Procedimientos','ProcedimientosDll') ORDER BY WRK.NOMBRE, WRK.CNS"));
  };
  return read_or_stop(read, {.pattern = "{error} {driver} {statement}", .copies_statement = true});
}

template <class Row>
void move_into(std::vector<Row>& all, std::vector<Row> more) {
  std::ranges::move(more, std::back_inserter(all));
}

}  // namespace

void SourceScan::run() const {
  const auto turn = take_turn(work_variable_generation);
  if (!turn) return;
  // Manual rows don't count as earlier ones, so a type that has only those is treated as new and
  // nothing is asked.
  const Earlier earlier = pregunta_borrar(existen_generadas(type), "Existe Variables Generadas - Continua Borrar?");
  if (is_procedure_type(type)) return scan_procedures(earlier);
  if (same_name(type, "Ayudas")) return scan_help_files(earlier);
  // Whatever is left is taken as a call type, and scan_calls uses its call_type entry without
  // testing for one.
  scan_calls(earlier);
}

// A run over the marked files never deletes a whole type.
Earlier SourceScan::pregunta_borrar(bool any_generated, std::string question) const {
  if (!any_generated) return Earlier::none;
  // The question appears only for a run over all files. A "no" doesn't cancel the run: it means
  // that only the rows found again are replaced.
  const bool deletes = scope == MarkedFiles::Scope::all && confirm(std::move(question), "Generacion ");
  return deletes ? Earlier::deleted : Earlier::replaced;
}

void SourceScan::scan_procedures(Earlier earlier) const {
  if (!o_verifi(qyv.usuario, qyv.aplicacion, procedure_inventory)) return;
  const ProcedureSearch whole_folder = search_for(type, folder, std::nullopt, trace);
  if (scope == MarkedFiles::Scope::all) {
    if (!store_procedures(whole_folder.read(files.listed()), type, earlier, trace)) nothing_written();
    return;
  }

  // One Sources object, built for the whole folder, serves every file, while each search below is
  // narrowed to a single export.
  ProcedureSearch::Sources sources(whole_folder);
  // The procedures of all the marked files are gathered first, so that store_procedures is called
  // once for the lot.
  std::vector<SuiteProcedure> found;
  files.process(scope, [&](const std::string& file) {
    const ProcedureSearch search = search_for(type, folder, file, trace);
    move_into(found, search.read(search.list_exports(), sources));
  });
  glo.dscproceso = " Fin Procesando " + type;
  if (!store_procedures(found, type, earlier, trace)) nothing_written();
}

void SourceScan::scan_help_files(Earlier earlier) const {
  auto procedures = carga_procedimientos();
  // The read failed and the user has already been told, so the run ends with nothing changed.
  if (!procedures) return;
  const HelpFiles help(*std::move(procedures));

  std::vector<Wrk> rows;
  files.process(scope, [&](const std::string& file) {
    for (Wrk& row : help.rows_for(file, type)) {
      glo.dscproceso = concat(" verifica   ", file, files.tally(), " Ayuda ", row.nombre);
      trace(" CREA_AYUDA_QWRK wrk:NOMBRE ", row.nombre, " wrk:atributo ", row.atributo, " wrk:DESCRIPCION  ",
            row.descripcion, " wrk:tipo ", row.tipo);
      trace(" ");
      // The row is moved only after the display and the trace have read it.
      rows.push_back(std::move(row));
    }
    WindowManager::redisplay();
  });

  // Nothing is final until commit(), so the earlier rows and the new ones change together or not
  // at all.
  WorkVariableWriter writer;
  crea_wrk(writer, type, std::move(rows), earlier);
  glo.dscproceso = " Fin Procesando " + type;
  if (!writer.commit()) nothing_written();
}

void SourceScan::scan_calls(Earlier earlier) const {
  CallScanner calls(type, trace);
  files.process(scope, [&](const std::string& file) {
    const ModuleCode code = ModuleCode::read(path_of(file));
    calls.scan(file, code.lines());
  });
  // Ends before the second question and before any writer exists, so a scan without calls keeps
  // the old rows even if their deletion was agreed.
  if (calls.modules().empty()) return nothing_written();

  const std::string_view data_type = call_type(type)->data_type;
  // Agreeing to delete the variables covers their data too, without a second question. If the
  // variables are only replaced, the data counts as existing even when there is none, so a run
  // over all files asks again. With no earlier variables, the table is checked for data rows.
  const Earlier earlier_data = earlier == Earlier::deleted
                                   ? earlier
                                   : pregunta_borrar(earlier == Earlier::replaced || existen_generadas(data_type),
                                                     "Existen datos de Variables Generadas - Continua Borrar?");
  std::vector<Wrk> rows = calls.rows();
  trace(" ANTES DE crea_wrk RECORDS(qwrk) ", rows.size(), " LOC:existe ", earlier == Earlier::replaced);
  // The values are worked out while rows is still whole, as its size is the total for the
  // progress; it is moved away further down.
  std::vector<Wrk> values = ver_qvdato(calls, rows.size(), earlier_data);

  // A single writer takes both types, so that variables are never stored without their data.
  WorkVariableWriter writer;
  crea_wrk(writer, type, std::move(rows), earlier);
  crea_wrk(writer, data_type, std::move(values), earlier_data);
  glo.dscproceso = " Fin Procesando ";
  if (!writer.commit()) nothing_written();
}

// Even the rows that the user agreed to delete stay.
void SourceScan::nothing_written() { message("Variables no creadas", "atencion", Sign::hand); }

// Reads each module once more, for all its variables.
std::vector<Wrk> SourceScan::ver_qvdato(const CallScanner& calls, std::size_t variables, Earlier earlier) const {
  trace(" INICIA ver_qvdato records(qvdato) ", variables);
  trace(" ANTES DEL LOOP ver_qvdato records(qvdato) ", variables, " LOC:existe ", earlier == Earlier::replaced);
  DataValues values(*call_type(type), trace);
  for (std::size_t done = 0; const ModuleVariables& module : calls.modules()) {
    // Counted before the module is read, so the display includes the module in hand: modules with
    // 3 and 2 variables show 3 and then 5.
    done += module.variables.size();
    glo.dscproceso = concat(" Procesando DATOS ", module.file, " Procesados ", done, " de ", variables);
    show_progress(done, variables);
    const ModuleCode code = ModuleCode::read(path_of(module.file));
    values.follow(module, code.lines());
  }
  std::vector<Wrk> rows = values.take_rows();
  trace(" ANTES DE crea_wrk POR DATOS RECORDS(qwrk) ", rows.size(), " LOC:existe ", earlier == Earlier::replaced);
  return rows;
}

// Removal has to come before adding, because the new rows carry the same type and could be taken
// for earlier ones. boorar_existe also compares against rows, which are moved into graba_wrk at
// the end. With Earlier::none the rows are simply added.
void SourceScan::crea_wrk(WorkVariableWriter& writer, std::string_view row_type, std::vector<Wrk> rows,
                          Earlier earlier) const {
  if (earlier == Earlier::deleted) writer.borra_generadas(row_type);
  if (earlier == Earlier::replaced) {
    writer.boorar_existe(row_type, rows, WorkVariableWriter::Match::name_and_attribute, [this](const Wrk& row) {
      trace("BOORAR_EXISTE WRK.NOMBRE ", clip(row.nombre), " WRK:TIPO ", row.tipo, " WRK:ATRIBUTO ", row.atributo);
    });
  }
  writer.graba_wrk(std::move(rows),
                   [](const Wrk& row) { glo.dscproceso = concat(" Pasando a la WRK ", row.descripcion); });
}

}  // namespace quor
