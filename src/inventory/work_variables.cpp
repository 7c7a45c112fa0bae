/*
 * Deletes and adds the generated rows of WRK in batches and makes their keys. A caller first
 * removes earlier rows, either a whole type or only those found again, and then passes the new
 * ones to graba_wrk. That tries each batch as a whole and falls back to single rows when it fails.
 * has_deleted_ links the two halves: once rows have been removed, a new row that can't be stored
 * becomes an error instead of a line in the log. Manual rows are never selected for removal.
 */
#include "inventory/work_variables.h"

#include <set>

#include "frame/process_log.h"
#include "frame/progress.h"

namespace quor {
namespace {

// The letters that start a key, by type. Digits follow them, so V and VD can't produce the same
// key.
constexpr std::pair<std::string_view, std::string_view> key_codes[] = {
    {"Documento", "D"},       {"VarCptGen", "V"},           {"VarCptGenDll", "VD"},      {"Variables", "VS"},
    {"VariablesDll", "VSD"},  {"Procedimientos", "P"},      {"ProcedimientosDll", "PD"}, {"Ayudas", "Ay"},
    {"VarCptGenDatos", "DV"}, {"VarCptGenDatosDll", "DVD"}, {"VariablesDatos", "DVS"},   {"VariablesDatosDll", "DVSD"},
    {"ConversionDoc", "CV"},
};

// Times are counted in hundredths of a second, so a day has 8,640,000.
constexpr std::int32_t hundredths_a_day = 24 * 60 * 60 * 100;
constexpr std::size_t batch_size = 128;

bool is_manual(const Value& flag) { return reads_as_manual(flag.text()); }

// A generated row, and its flag as stored, which may be wider than the record's.
struct Generated {
  Wrk row;
  Value flag;
};

// The cells are read by position, so the order of the columns in the SELECT matters. The
// description isn't fetched, and a watcher of deletions finds it empty.
std::vector<Generated> generated_rows(std::string_view type) {
  const Result found = run_sql(
      "SELECT CNS, NOMBRE, TIPO, SUBTIPO, ATRIBUTO, INDMANUAL FROM WRK WHERE TIPO = ? ORDER BY TIPO, SUBTIPO, CNS",
      {clip(type)});
  std::vector<Generated> rows;
  for (const Values& cells : found.rows) {
    if (is_manual(cells[5])) continue;
    rows.push_back({{.cns = cells[0].text(),
                     .nombre = cells[1].text(),
                     .tipo = cells[2].text(),
                     .subtipo = cells[3].text(),
                     .atributo = cells[4].text()},
                    cells[5]});
  }
  return rows;
}

// A row whose flag has changed since it was read stays.
void delete_by_key(std::span<const Generated> rows) {
  Values keys(batch_size, rows.front().row.cns);  // always as many, so that one statement is prepared
  Values flags(batch_size, rows.front().flag);
  // Takes from 1 to 128 rows. With 3 rows, the first three places get their keys and the other 125
  // repeat the first key, which doesn't change what IN matches.
  std::ranges::transform(rows, keys.begin(), [](const Generated& generated) { return Value(generated.row.cns); });
  std::ranges::transform(rows, flags.begin(), &Generated::flag);
  // The flags follow the keys because the statement has its markers in that order, 256 in all.
  std::ranges::move(flags, std::back_inserter(keys));
  static const std::string marks = join(std::vector<std::string>(batch_size, "?"), ",");
  run_sql(concat("DELETE FROM WRK WHERE CNS IN (", marks, ") AND INDMANUAL IN (", marks, ")"), keys);
}

template <class Row>
std::span<Row> batch_at(std::span<Row> rows, std::size_t first) {
  // The last batch takes what is left: 300 rows give 128, 128 and 44.
  return rows.subspan(first, std::min(batch_size, rows.size() - first));
}

void remove(std::span<const Generated> rows, std::int64_t total, const WorkVariableWriter::Watcher& watch) {
  // With no rows the loop doesn't start, which delete_by_key relies on when it reads the first
  // row.
  for (std::size_t done = 0; done < rows.size(); done += batch_size) {
    const auto batch = batch_at(rows, done);
    // The watcher hears of the rows before they are deleted.
    if (watch) std::ranges::for_each(batch, watch, &Generated::row);
    delete_by_key(batch);
    show_progress(done + batch.size(), total);
  }
}

}  // namespace

std::string_view key_code(std::string_view type) {
  for (const auto& [known, code] : key_codes) {
    if (same_name(known, type)) return code;
  }
  // A type without a code gets keys made of digits alone.
  return {};
}

bool existen_generadas(std::string_view type) {
  const Result flags = run_sql("SELECT DISTINCT INDMANUAL FROM WRK WHERE TIPO = ?", {clip(type)});
  return std::ranges::any_of(flags.rows, [](const Values& flag) { return !is_manual(flag.front()); });
}

void WorkVariableWriter::borra_generadas(std::string_view type, const Watcher& watch) {
  const std::vector<Generated> rows = generated_rows(type);
  remove(rows, Wrk::table.count(), watch);
  // Once true it stays true, so a later call that finds nothing doesn't hide an earlier deletion.
  has_deleted_ = has_deleted_ || !rows.empty();
}

void WorkVariableWriter::boorar_existe(std::string_view type, std::span<const Wrk> items, Match match,
                                       const Watcher& watch) {
  const auto item_of = [match](const Wrk& row) {
    // Under Match::name the attribute is left blank on both sides, so one new row matches every
    // earlier row of that name. Otherwise both must agree, ignoring letter case.
    return std::pair(upper(clip(row.nombre)), match == Match::name ? "" : upper(clip(row.atributo)));
  };
  std::set<std::pair<std::string, std::string>> found_again;
  for (const Wrk& item : items) found_again.insert(item_of(item));

  std::vector<Generated> twins = generated_rows(type);
  // Earlier rows that the new run didn't find again are dropped from the list here, and so stay in
  // the table.
  std::erase_if(twins, [&](const Generated& twin) { return !found_again.contains(item_of(twin.row)); });
  remove(twins, std::ssize(twins), watch);
  has_deleted_ = has_deleted_ || !twins.empty();
}

void WorkVariableWriter::graba_wrk(std::vector<Wrk> rows, const Watcher& watch) {
  for (std::size_t done = 0; done < rows.size(); done += batch_size) {
    const auto batch = batch_at(std::span(rows), done);
    // One taken key or refused row fails the whole batch, so its rows are then tried singly and
    // the good ones still get in.
    if (!add_together(batch)) {
      for (Wrk& row : batch) add_alone(row);
    }
    if (watch) std::ranges::for_each(batch, watch);
    show_progress(done + batch.size(), std::ssize(rows));
  }
}

// Each code reads the clock once and then counts on from there, so rows made within the same
// hundredth still get different keys. After time 8,640,000 of a day comes time 1 of the next.
std::string WorkVariableWriter::next_key(std::string_view code) {
  auto place = next_moment_.find(code);
  if (place == next_moment_.end()) place = next_moment_.emplace(code, now()).first;
  const auto [day, time] = place->second;
  place->second = time < hundredths_a_day ? Moment{day, time + 1} : Moment{day + 1, 1};
  return concat(code, day, time);
}

// The quick way, which adds all or none: false when a key is taken or a row refused.
bool WorkVariableWriter::add_together(std::span<Wrk> rows) {
  // The first row's type gives the code for all, so a batch should hold a single type.
  const std::string_view code = key_code(rows.front().tipo);
  const auto before = next_moment_;
  for (Wrk& row : rows) row.cns = next_key(code);
  try {
    Transaction together;
    if (Wrk::table.add_all(rows) == rows.size()) {
      together.commit();
      return true;
    }
  } catch (const DatabaseError&) {  // NOLINT(bugprone-empty-catch): one by one, the row at fault shows
  }
  // The keys handed out are taken back, and add_alone starts again from the same moment.
  next_moment_ = before;
  return false;
}

void WorkVariableWriter::add_alone(Wrk& row) {
  const std::string_view code = key_code(row.tipo);
  try {
    do {
      // A taken key isn't an error: the next one is tried until the row goes in.
      row.cns = next_key(code);
    } while (!Wrk::table.try_add(row));
  } catch (const DatabaseError& error) {
    log_line(concat("No se pudo grabar en WRK ", row.nombre, ": ", error.driver_message()));
    // If nothing was deleted, the row is logged and skipped. After a deletion the error goes on to
    // the caller instead, so that the run doesn't commit the removal of old rows with a new one
    // missing.
    if (has_deleted_) throw;
  }
}

}  // namespace quor
