#include "platform/suite/vord.h"

#include "platform/suite/tables/catalogue.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/inventory.h"
#include "platform/suite/tables/policies.h"
#include "platform/suite/tables/references.h"
#include "platform/suite/tables/rights.h"
#include "platform/suite/tables/system.h"

namespace quor::vord {
namespace {

std::vector<const Schema*> missing_tables() {
  std::vector<const Schema*> missing = tables();
  for (const Values& existing : run_sql(database().dialect().list_tables).rows) {
    std::erase_if(missing, [&](const Schema* table) { return same_name(table->name(), existing[0].text()); });
  }
  return missing;
}

void create_missing_tables() {
  if (missing_tables().empty()) return;
  Transaction transaction;
  if (const auto statement = database().dialect().before_tables; !statement.empty()) run_sql(statement);
  for (const Schema* table : missing_tables()) {  // asked again: another host may have come first
    table->create();
    if (table == &Qyvusr::table) Qyvusr::table.add({.usuario = database().user(), .grupo = "ADM", .titular = 1});
  }
  transaction.commit();
}

// The keys of an older database have room for only one of "ana" and "ANA".
void renew_account_keys() {
  const auto is_old = [](const Values& index) { return same_name(index[0].text(), "QYVUSRLLAVE"); };
  if (std::ranges::none_of(run_sql(database().dialect().list_indexes).rows, is_old)) return;
  try {
    Transaction transaction;
    run_sql("DROP INDEX QYVUSRLLAVE");
    run_sql("DROP INDEX QYVPRCLLAVE");
    Qyvusr::table.create_indexes(Qyvusr::qyvusrllave);
    Qyvprc::table.create_indexes(Qyvprc::qyvprcllave);
    transaction.commit();
  } catch (const DatabaseError&) {
    return;  // left to whoever owns the tables; the old keys do for all else
  }
}

std::vector<std::string> sort_index_changes() {
  const std::vector<Values> indexes = run_sql(database().dialect().list_indexes).rows;
  std::vector<std::string> changes;
  for (const Schema* table : tables())
    std::ranges::move(table->sort_index_changes(indexes), std::back_inserter(changes));
  return changes;
}

// Once for each database, so that a host that starts while another's transaction runs doesn't wait for it; a role
// that may not make them gets the same order, only slower.
void renew_sort_indexes(const ShowTask& show) {
  if (sort_index_changes().empty()) return;
  const LongTask renew = [](const Progress& progress) {
    try {
      Transaction transaction;
      const std::vector<std::string> changes = sort_index_changes();  // another host may have come first
      for (std::size_t done = 0; done < changes.size(); ++done) {
        progress(static_cast<std::int64_t>(done), static_cast<std::int64_t>(changes.size()));
        run_sql(changes[done]);
      }
      transaction.commit();
    } catch (const DatabaseError&) {
      return;
    }
  };
  if (show) return show("Preparando el orden de las listas", renew);
  renew([](std::int64_t, std::int64_t) {});
}

}  // namespace

Library library;

const std::vector<const Schema*>& tables() {
  static const std::vector<const Schema*> all = {
      &Vrf::table,    &Vrk::table,    &Vrh::table,    &Frf::table,  &Plt::table,  &Plx::table,  &Plm::table,
      &Vsy::table,    &Vsv::table,    &Dtr::table,    &Dts::table,  &Dtx::table,  &Ofi::table,  &Tnm::table,
      &Cnm::table,    &Rel::table,    &Rsi::table,    &Tva::table,  &Wrk::table,  &Apl::table,  &App::table,
      &Apr::table,    &Dcm::table,    &Dcmv::table,   &Dkct::table, &Dkft::table, &Dktg::table, &Qyvusr::table,
      &Qyvprc::table, &Qyvctl::table, &Pltgen::table,
  };
  return all;
}

void sign_in(Connector connector, const Installation& installation, const ShowTask& show) {
  use_database(std::move(connector));
  create_missing_tables();
  renew_account_keys();
  renew_sort_indexes(show);

  qyv.usuario = database().user();
  qyv.grupo = Qyvusr::table.find(Qyvusr::qyvusrllave, {qyv.usuario}).value_or(Qyvusr{}).grupo;
  qyv.aplicacion = installation.aplicacion;
  qyv.compania = installation.compania;
  qyv.cnfopcion = installation.version;
  qyv.pathayuda = ".\\Doctos\\";
  glo = {.usuario = qyv.usuario,
         .empresa = installation.empresa,
         .compania = installation.compania,
         .ciausr = installation.compania,
         .pathdll = ".\\dll\\"};
}

}  // namespace quor::vord
