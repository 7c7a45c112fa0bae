/*
 * Checks how generated rows are written to WRK, replaced and deleted, and how the form shows them.
 * Tests set up rows through a WorkVariableWriter, or through SQL where a flag or a key must have
 * exact bytes, and then read the table back. A writer's work stands once commit has succeeded;
 * existen_generadas and the deletions leave manual rows out of account.
 */
#include "inventory/work_variables.h"

#include "frame/procedures.h"
#include "frame/process_log.h"
#include "platform/ui/request.h"
#include "support/workspace.h"

namespace quor {
namespace {

using Match = WorkVariableWriter::Match;

class WorkVariables : public Workspace {
 protected:
  // Gives the clock back, so that a moment set by one test doesn't reach the next.
  ~WorkVariables() override { set_clock(std::nullopt); }

  static void add(std::vector<Wrk> rows) {
    WorkVariableWriter writer;
    writer.graba_wrk(std::move(rows));
    EXPECT_TRUE(writer.commit());
  }

  static std::string names() { return query("SELECT NOMBRE FROM WRK ORDER BY NOMBRE"); }
};

TEST_F(WorkVariables, ATakenKeyMovesOnToTheNextFreeHundredthEvenPastMidnight) {
  // A day has 24 * 3600 * 100 = 8,640,000 hundredths, counted from 1. Here a takes 8639998, b
  // finds 8639999 occupied and takes 8640000, and c moves on to hundredth 1 of day 82001, hence
  // P820011. The prefix is part of the key, so d, with Ay, can start at 8639998 again.
  set_clock(Moment{82000, 8'639'998});
  run_sql("INSERT INTO WRK (CNS, NOMBRE) VALUES ('P820008639999', 'ocupada')");
  add({{.nombre = "a", .tipo = "procedimientos"},
       {.nombre = "b", .tipo = "procedimientos"},
       {.nombre = "c", .tipo = "procedimientos"}});
  add({{.nombre = "d", .tipo = "Ayudas"}});
  EXPECT_EQ(query("SELECT CNS FROM WRK ORDER BY NOMBRE"),
            "P820008639998\nP820008640000\nP820011\nAy820008639998\nP820008639999");

  add(std::vector<Wrk>(1000, {.tipo = "Procedimientos"}));
  EXPECT_EQ(Wrk::table.count(), 1005);
}

TEST_F(WorkVariables, OnlyGeneratedRowsOfTheTypeAreDeleted) {
  add({{.nombre = "manual", .tipo = "Variables", .atributo = "P", .indmanual = "1"},
       {.nombre = "Igual", .tipo = "VARIABLES", .atributo = "P", .indmanual = "0"},
       {.nombre = "igual", .tipo = "Variables", .atributo = "Q"}});
  add({{.nombre = "otra", .tipo = "VariablesDll", .atributo = "P"}});
  run_sql(
      "INSERT INTO WRK (CNS, NOMBRE, TIPO, ATRIBUTO, INDMANUAL) VALUES ('1', 'manual', 'Variables', 'P', ' 1'), "
      "('2', 'manual', 'Variables', 'Q', '01')");
  // The first item matches the generated Igual despite its letter case, the second meets only
  // manual rows, and the third belongs to another type, so one row goes.
  const Wrk items[] = {
      {.nombre = "IGUAL", .atributo = "p"}, {.nombre = "manual", .atributo = "P"}, {.nombre = "otra", .atributo = "P"}};

  WorkVariableWriter writer;
  writer.boorar_existe("Variables", items, Match::name_and_attribute);
  EXPECT_EQ(names(), "igual\nmanual\nmanual\nmanual\notra");
  EXPECT_TRUE(existen_generadas("variables  "));
  writer.borra_generadas("Variables");
  EXPECT_EQ(names(), "manual\nmanual\nmanual\notra");
  EXPECT_FALSE(existen_generadas("Variables"));
}

TEST_F(WorkVariables, ARefusedRowIsLoggedAndCostsNoEarlierRow) {
  run_sql("ALTER TABLE WRK ADD COLUMN VETO INTEGER NOT NULL DEFAULT 0 CHECK (NOMBRE <> 'mala')");
  const std::vector<Wrk> rows = {{.nombre = "mala", .tipo = "Ayudas"}, {.nombre = "buena", .tipo = "Ayudas"}};
  {
    const ProcessLog log("");
    add(rows);
  }
  EXPECT_THAT(text_of("RRU.TXT"), testing::HasSubstr("No se pudo grabar en WRK mala"));
  {
    WorkVariableWriter writer;
    writer.borra_generadas("Ayudas");
    // Once the writer has deleted, a refused row throws instead of being logged. The writer ends
    // without a commit, which brings the deleted row back.
    EXPECT_THROW(writer.graba_wrk(rows), DatabaseError);
  }
  EXPECT_EQ(names(), "buena");
}

// The form shows a row manual wherever the generators take it so, and an unchanged accept keeps the flag's bytes.
TEST_F(WorkVariables, TheFormShowsTheFlagAsTheGeneratorsReadIt) {
  for (const char* flag : {"01", " 1", "+1", "1.0", "0", ""}) {
    run_sql("DELETE FROM WRK");
    run_sql("INSERT INTO WRK (CNS, NOMBRE, INDMANUAL) VALUES ('1', 'a', ?)", {flag});
    // Looking for a '1' is enough for these six flags: the manual ones have it and the others
    // don't.
    EXPECT_EQ(existen_generadas(""), std::string_view(flag).find('1') == std::string_view::npos) << flag;
    Wrk::table.fetch(Wrk::wrkllave, {"1"});
    const std::string shown = play("show\npress Aceptar", [] { call_with(Request::change, vask::FrmWRK); });
    EXPECT_EQ(contains(shown, "\"indmanual\" = 1\n"), reads_as_manual(flag)) << flag << shown;
    EXPECT_EQ(query("SELECT INDMANUAL FROM WRK"), flag);
  }
}

}  // namespace
}  // namespace quor
