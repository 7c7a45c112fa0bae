/*
 * Joins two readings of a folder: the names in its export files, and the descriptions in the heads
 * of its sources. read() collects the names first, asks Sources for the described procedures, and
 * lets describe() match them by application and name. A Sources object keeps what it has read, so
 * passing the same one to several read() calls saves opening the files again.
 */
#include "inventory/procedure_search.h"

#include <map>
#include <set>

#include "frame/globals.h"
#include "frame/progress.h"
#include "platform/system/files.h"
#include "platform/ui/window_manager.h"

namespace quor {
namespace {

using Procedures = std::vector<SuiteProcedure>;

// Hands each line to `take` until that gives false, or the file turns out to hold no text.
void read_showing(LineReader& text, const std::string& status, const std::predicate<std::string_view> auto& take) {
  // A line that changes when cut at a null byte ends the reading, and neither it nor what follows
  // reaches `take`.
  for (auto line = text.next(); line && before_nul(*line) == *line; line = text.next()) {
    glo.dscproceso = concat(status, ' ', clip(*line));
    WindowManager::redisplay();
    if (!take(*line)) return;
  }
}

// The names that an export file exports, in its order.
std::vector<std::string> verexp(const std::string& path, const std::string& status, const Trace& trace) {
  trace(" verexp InputFileName ", path);
  auto text = LineReader::open(path);
  // An export file that can't be opened counts as one without names, and the others are still
  // read.
  if (!text) return {};
  trace(" 1-.verexp InputFileName ", path);

  const std::string application = exporting_application(file_name_of(path));
  std::vector<std::string> names;
  read_showing(*text, status, [&](std::string_view line) {
    if (auto name = exported_name(line, application)) names.push_back(*std::move(name));
    return true;
  });
  return names;
}

// A procedure that several files export belongs to the first.
Procedures read_exports(const ProcedureSearch& search, const std::vector<FolderEntry>& files) {
  Procedures exported;
  std::set<std::string> taken;
  for (std::int64_t index = 0; const FolderEntry& file : files) {
    glo.dscproceso = "procesando " + file.name;
    show_progress(++index, std::ssize(files));
    const std::string status = concat(" de ", files.size(), " Cargando Exp ", index, "  para ", file.name);
    for (const std::string& name : verexp(concat(search.folder, '\\', file.name), status, search.trace)) {
      // The name alone decides, whatever the application: if A.EXP and then B.EXP export LISTA, it
      // is kept once, under A. This has to happen in file order, before the sort below.
      if (!taken.insert(name).second) continue;
      exported.push_back({exporting_application(file.name), name});
      search.trace(" Cargando qmod:PROCEDIMIENTO ", name, " qmod:app ", exported.back().app);
    }
  }
  std::ranges::sort(exported, {},
                    [](const SuiteProcedure& procedure) { return std::tie(procedure.app, procedure.name); });
  return exported;
}

SuiteProcedure ver_clw(const ProcedureSearch& search, const FolderEntry& file, const std::string& status) {
  // The empty procedure returned here is not complete, so buscar_desripcion() leaves it out.
  if (file.is_folder || contains_any_case(file.name, "_SF.CLW")) return {};
  const std::string path = concat(search.folder, '\\', file.name);
  search.trace("");
  search.trace(" ver_clw InputFileName ", path);
  auto text = LineReader::open(path);
  if (!text) {
    if (!file_exists(path)) log_line(concat("NO existe CLW  ", path, " Revise"));
    return {};
  }
  search.trace("Inicia para InputFileName ", path);

  ModuleHead head(path, search.origin, search.trace);
  // Reading stops as soon as the head has what it needs, so the body of a long source is normally
  // not read.
  read_showing(*text, status, [&](std::string_view line) { return head.take(line); });
  return head.procedure();
}

// A file's own name needs no pass over its folder.
std::vector<FolderEntry> files_matching(std::string_view folder, const std::string& mask) {
  const std::string pattern = concat(folder, '\\', mask);
  if (!is_plain_name(mask)) return {};
  // A mask that is the exact name of a file gives an entry with only its name set, which is the
  // only field read_exports() uses.
  if (file_exists(pattern)) return {{.name = mask}};
  return list_folder(pattern);
}

// Of several sources for one procedure, the last holds.
void describe(Procedures& exported, const Procedures& sources, const Trace& trace) {
  // Entries with equal keys keep the order of insertion, so the loop below overwrites earlier
  // descriptions with later ones: "Uno" and then "Dos" leaves "Dos". The map holds pointers into
  // `sources`, which must not change meanwhile. The application is put in capitals because sources
  // spell it as they like, while exported ones are in capitals already.
  std::multimap<std::pair<std::string, std::string>, const SuiteProcedure*> by_name;
  for (const SuiteProcedure& source : sources) by_name.emplace(std::pair(upper(source.app), source.name), &source);

  for (SuiteProcedure& procedure : exported) {
    const auto [first, last] = by_name.equal_range({procedure.app, procedure.name});
    for (const auto& [name, source] : std::ranges::subrange(first, last)) {
      trace("lee qmod:PROCEDIMIENTO ", procedure.name, " qmod:app ", procedure.app);
      trace("    QINPUT:PROCEDIMIENTO ", source->name, " QINPUT:app ", source->app);
      procedure.description = source->description;
    }
  }
}

}  // namespace

std::vector<FolderEntry> ProcedureSearch::list_exports() const {
  trace(" loc:prn ", padded(concat(folder, '\\', exports_mask), 255), " loc:pathdll ", folder);
  std::vector<FolderEntry> files = files_matching(folder, exports_mask);
  if (files.empty()) {
    log_line(concat("No existen Exp en ", folder, " Revise"));
  } else {
    trace(" records(qdi) ", files.size());
  }
  return files;
}

Procedures ProcedureSearch::read(const std::vector<FolderEntry>& exports) const {
  Sources sources(*this);
  return read(exports, sources);
}

Procedures ProcedureSearch::read(const std::vector<FolderEntry>& exports, Sources& sources) const {
  if (exports.empty()) return {};
  Procedures exported = read_exports(*this, exports);
  // The check also protects front(), which needs at least one procedure. With one export file, all
  // procedures have the same application, so the first one's serves as the prefix, in the capitals
  // that buscar_desripcion() requires.
  if (!exported.empty())
    describe(exported, sources.buscar_desripcion(one_application ? exported.front().app : ""), trace);
  glo.dscproceso.clear();
  return exported;
}

ProcedureSearch::Sources::Sources(ProcedureSearch search) : search_(std::move(search)) {
  for (const FolderEntry& file : list_folder(concat(search_.folder, '\\', search_.sources_mask)))
    sources_.push_back({file, upper(file.name)});
}

Procedures ProcedureSearch::Sources::buscar_desripcion(std::string_view prefix) {
  // Each name is cut to the prefix's length before comparing, so with VEN both VENTAS01.CLW and
  // VENTAS02.CLW count as equal to it. The binary search relies on sources_ being ordered by
  // capitals; the constructor keeps the order that list_folder() gives.
  const auto files = std::ranges::equal_range(sources_, prefix, {}, [&](const Source& source) {
    return std::string_view(source.capitals).substr(0, prefix.size());
  });
  const std::string pattern = concat(search_.folder, '\\', prefix, search_.sources_mask);
  if (files.empty()) {
    log_line(concat("No existen CLW para ", pattern, " Revise"));
    return {};
  }
  search_.trace(" BUSCAR_desripcion loc:prn ", pattern, " Ttl# ", files.size());

  Procedures described;
  // The binding refers to the element in sources_, so what is assigned to `found` stays for later
  // calls.
  for (std::int64_t index = 0; auto& [file, capitals, found] : files) {
    show_progress(++index, std::ssize(files));
    // A source that yields nothing is remembered too, as an empty procedure, and isn't opened
    // again. If reading throws, `found` stays unset.
    if (!found)
      found =
          ver_clw(search_, file, concat(" de Ttl# ", files.size(), " Verificando clw ", index, "  en  ", file.name));
    search_.trace("ANTES DE GRABAR QINPUT:APP ", found->app, " QINPUT:PROCEDIMIENTO ", found->name,
                  " QINPUT:dscProcedimiento ", found->description);
    if (!found->is_complete()) continue;
    search_.trace("graba QINPUT:dscProcedimiento ", found->description);
    described.push_back(*found);
  }
  return described;
}

}  // namespace quor
