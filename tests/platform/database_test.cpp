/*
 * Puts the database layer to work on real connections. Tests on the Database fixture go through
 * tables such as Frf, through Transaction and Replacement or through the pages of a View, and read
 * the outcome back. Others use the connection that connector_for opens, for locks, refused files
 * and a full disk. Order matters in several places: a page's first or last position is where the
 * next page starts, and threads that stand for concurrent users are joined before rows are
 * counted.
 */
#include <gtest/gtest-spi.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ranges>
#include <thread>

#include "inventory/work_variables.h"
#include "platform/database/view.h"
#include "platform/suite/tables/catalogue.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/inventory.h"
#include "platform/suite/tables/policies.h"
#include "platform/suite/tables/system.h"
#include "platform/suite/vord.h"
#include "platform/suite/wopa.h"
#include "platform/system/paths.h"
#include "platform/ui/saved_queries.h"
#include "support/workspace.h"

namespace quor {
namespace {

using namespace std::literals;
using Database = Workspace;

TEST_F(Database, HostileValuesComeBackAsTheyWentIn) {
  // The suffix s keeps the NUL inside the string, where a plain literal would end. The stored
  // value stops at that NUL. The last case shows a width counted in characters: 159 x's and one ñ
  // make 160, though ñ takes two bytes in UTF-8.
  const std::pair<std::string, std::string> cases[] = {{"O'Neil", "O'Neil"},
                                                       {"'; DROP TABLE FRF; --", "'; DROP TABLE FRF; --"},
                                                       {"a\\' ? \"b", "a\\' ? \"b"},
                                                       {"cut\0'here"s, "cut"},
                                                       {std::string(159, 'x') + "ññ", std::string(159, 'x') + "ñ"}};
  for (const auto& [value, stored] : cases) {
    const Frf row{.nombre_f = value};
    Frf::table.add(row);
    EXPECT_EQ(
        Frf::table.select("SELECT * FROM FRF WHERE FRF.NOMBRE_F = " + fnsqlfmt(row.nombre_f)).at(0).nombre_f.str(),
        stored);
  }
  // Trailing blanks and what follows the NUL must be gone, while the quote before it survives.
  EXPECT_EQ(query("SELECT " + fnsqlfmt("a'\0'b  "sv)), "a'");
}

TEST_F(Database, KeysIgnoreLetterCaseAndARefusalSparesTheTransaction) {
  Transaction transaction;
  Frf::table.add({.nombre_f = "Suma"});
  EXPECT_THROW(Frf::table.add({.nombre_f = "SUMA"}), DatabaseError);
  EXPECT_THROW(run_sql("SELECT NADA FROM FRF"), DatabaseError);
  // Of five rows three go in: suma meets the Suma added above, and B meets the b of this same
  // list. Neither refusal costs the transaction its other rows.
  EXPECT_EQ(Frf::table.add_all(std::vector<Frf>{{"b"}, {"suma"}, {"B"}, {"A"}, {"c"}}), 3);
  {
    // Ends without a commit, so only the deletion inside it is undone; the outer transaction can
    // still commit.
    const Transaction undone;
    run_sql("DELETE FROM FRF");
  }
  transaction.commit();
  EXPECT_EQ(query("SELECT NOMBRE_F FROM FRF ORDER BY NOMBRE_F"), "A\nb\nc\nSuma");
}

TEST_F(Database, RelationsCarryAChangeOfCodeAndADelete) {
  // The column AJENA is unknown to the table's class. Its 7 must survive the change of code from A
  // to C, which would fail if the row were deleted and written anew.
  run_sql("ALTER TABLE PLT ADD COLUMN AJENA INTEGER NOT NULL DEFAULT 0");
  run_sql("INSERT INTO PLT (POLITICA, AJENA) VALUES ('A', 7), ('B', 8)");
  // HUERF has no row in PLT. It must outlast the deletion of B, which takes B's own PLX row with
  // it.
  run_sql("INSERT INTO PLX (POLITICA, CNS) VALUES ('A', 1), ('B', 1), ('HUERF', 1)");
  run_sql("INSERT INTO PLM (POLITICA) VALUES ('A')");

  EXPECT_THROW(Plt::table.update({"A"}, {"HUERF"}), DatabaseError);  // its field's key is taken
  Plt::table.update({"A"}, {"C"});
  Plt::table.remove({"B"});
  EXPECT_EQ(query("SELECT POLITICA, AJENA FROM PLT"), "C|7");
  EXPECT_EQ(query("SELECT POLITICA FROM PLX UNION ALL SELECT POLITICA FROM PLM ORDER BY 1"), "C\nC\nHUERF");
}

TEST_F(Database, ARowThatChangedIsNotOverwritten) {
  Frf::table.add({"f", "antes"});
  // Only the letter case changes, yet the row must count as changed: the comparison before a write
  // is exact, unlike that of keys.
  run_sql("UPDATE FRF SET DESCRIPCION = 'ANTES'");
  EXPECT_THROW(Frf::table.update({"f", "antes"}, {"f", "mía"}), DatabaseError);
  EXPECT_THROW(Frf::table.remove({"f", "antes"}), DatabaseError);
  EXPECT_EQ(query("SELECT DESCRIPCION FROM FRF"), "ANTES");
}

TEST_F(Database, TransactionsTakeTurns) {
  const auto add_the_next_five = [] {
    // Each turn names its row after the current count. If two transactions overlapped, both could
    // read the same count, say 3, and the second \"3\" would be refused, leaving fewer than 4 * 5
    // rows.
    for (int turn = 0; turn < 5; ++turn) {
      Transaction transaction;
      Frf::table.try_add({concat(Frf::table.count())});
      transaction.commit();
    }
  };
  {
    std::jthread users[4];
    for (std::jthread& user : users) user = std::jthread(add_the_next_five);
  }
  EXPECT_EQ(Frf::table.count(), 20);
}

// Two connections of one process are two holders, and neither a transaction nor its undoing lets a lock go.
TEST_F(Database, ANamedLockIsOneConnectionsUntilItLetsGoOrEnds) {
  using enum Connection::Holding;
  const Connector connect = connector_for(scratch_.database_url());
  auto first = connect();
  const auto second = connect();
  ASSERT_TRUE(first->try_lock(7, alone));
  EXPECT_TRUE(second->try_lock(8, alone));
  // A lock tied to the transaction would be gone after this rollback; the two refusals below show
  // that it is still held.
  first->run(first->dialect().begin, {});
  first->run("ROLLBACK", {});
  EXPECT_FALSE(second->try_lock(7, alone));
  EXPECT_FALSE(second->try_lock(7, shared));
  first->unlock(7, alone);
  ASSERT_TRUE(second->try_lock(7, alone));
  second->unlock(7, alone);

  // Holders that share a lock keep out only one that would hold it alone.
  ASSERT_TRUE(first->try_lock(9, shared));
  EXPECT_TRUE(second->try_lock(9, shared));
  second->unlock(9, shared);
  EXPECT_FALSE(second->try_lock(9, alone));
  first->unlock(9, shared);
  ASSERT_TRUE(second->try_lock(9, alone));
  second->unlock(9, alone);

  // A server lets go once it has seen the connection end.
  ASSERT_TRUE(first->try_lock(7, alone));
  first.reset();
  // The end of a connection may be noticed late, so the lock is asked for again every 5 ms, for at
  // most 10 seconds.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  bool taken = false;
  while (!(taken = second->try_lock(7, alone)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(taken);
}

TEST_F(Database, AQuestionMarkInQuotesIsNoParameter) {
  Frf::table.add({"f", "¿it's?"});
  // The literal holds a doubled quote and a question mark, so the scan for parameters must stay
  // inside it until its true end. The one value then goes to NOMBRE_F.
  EXPECT_EQ(run_sql("DELETE FROM FRF WHERE DESCRIPCION = '¿it''s?' AND NOMBRE_F = ?", {"F"}).changed, 1);
}

TEST_F(Database, ASearchIgnoresCaseAndTakesAccentsAndSignsAsTheyStand) {
  Frf::table.add_all(std::vector<Frf>{{"Año"}, {"a\\b"}, {"a%"}, {"ab"}, {"Importación"}, {"Ñandú"}, {"Ábaco"}});
  // In the contains, begins_with and is conditions, '%' and '\\' are plain characters. In
  // begins_like, '_' takes any one character and '%' any run: \"_b\" finds ab and Ábaco. There Á
  // also answers to a, so \"a_\" finds Año, a\\b, a%, ab and Ábaco.
  const std::pair<Condition, std::size_t> cases[] = {
      {column_contains("NOMBRE_F", "añO"), 1},
      {column_contains("NOMBRE_F", "ÑO"), 1},
      {column_contains("NOMBRE_F", "ñ"), 2},
      {column_is("NOMBRE_F", "ÁBACO"), 1},
      {column_begins_with("NOMBRE_F", "ñANDÚ"), 1},
      {column_contains("NOMBRE_F", "\\"), 1},
      {column_contains("NOMBRE_F", "%"), 1},
      {column_begins_with("NOMBRE_F", "IMPORTACIÓN"), 1},
      {column_is("NOMBRE_F", "AÑO"), 1},
      {column_is("NOMBRE_F", "a"), 0},
      {column_begins_like("NOMBRE_F", "a_"), 5},
      {column_begins_like("NOMBRE_F", "_b"), 2},
      {column_begins_like("NOMBRE_F", "%ó_"), 1},
  };
  for (const auto& [condition, rows] : cases) {
    EXPECT_EQ(View(Frf::table, Frf::frfllave, condition).from({}, 9).size(), rows) << condition.parameters[0].text();
  }
}

// Both ways a page at a time, and to where each word typed in a locator leads. The letters of Windows-1252 go as
// Spanish order has them, each with its base letter; ñ after n, þ after z.
TEST_F(Database, SpanishTextSortsInSpanishOrderAndIsFoundWithoutItsAccents) {
  const std::vector<std::string> in_order = {
      "abaco",     "Ábaco", "adios",  "ÆON",      "Âmbar",
      "Ano",       "año",   "árbol",  "Arbolado", "Base salarial de las prestaciones",
      "ÇELIK",     "cota",  "nube",   "Ñandú",    "oeste",
      "Œuvre",     "OLEO",  "ÓLEO",   "Ölfarbe",  "Oso",
      "Škoda",     "ßa",    "straße", "UBER",     "ÜBER",
      "ubicación", "Ÿves",  "Zona",   "Þorn"};
  // Added backwards, so that the order of insertion can't pass for the sorted one.
  for (const std::string& name : std::vector(in_order.rbegin(), in_order.rend())) Frf::table.add({name});
  const View view(Frf::table, Frf::frfllave);
  std::vector<std::string> pages;
  // Starts each page after the last position of the one before, until a page comes back empty. The
  // 29 names make nine pages of three and one of two, so a short last page is covered too.
  for (auto rows = view.from({}, 3); !rows.empty(); rows = view.after(rows.back().position, 3)) {
    for (const auto& row : rows) pages.push_back(row.values[0].text());
  }
  std::vector<std::string> up;
  // An empty position starts from the end of the list. Pages still come in list order, so each is
  // walked in reverse and put in at the front, name by name.
  for (auto rows = view.before({}, 4); !rows.empty(); rows = view.before(rows.front().position, 4)) {
    for (const auto& row : rows | std::views::reverse) up.insert(up.begin(), row.values[0].text());
  }
  EXPECT_EQ(pages, in_order);
  EXPECT_EQ(up, in_order);

  // Among texts that sort alike, the one spelled as typed, then the one in another letter case, then the first.
  const std::pair<const char*, const char*> located[] = {{"arbol", "árbol"},
                                                         {"ÁRBOLA", "Arbolado"},
                                                         {"ábaco", "Ábaco"},
                                                         {"ABACO", "abaco"},
                                                         {"ambar", "Âmbar"},
                                                         {"celik", "ÇELIK"},
                                                         {"ÓLEO", "ÓLEO"},
                                                         {"óleo", "ÓLEO"},
                                                         {"oleo", "OLEO"},
                                                         {"ôleo", "OLEO"},
                                                         {"olf", "Ölfarbe"},
                                                         {"oeuvre", "Œuvre"},
                                                         {"ÜBER", "ÜBER"},
                                                         {"uber", "UBER"},
                                                         {"UBI", "ubicación"},
                                                         {"ñandu", "Ñandú"},
                                                         {"n", "nube"},
                                                         {"ñ", "Ñandú"},
                                                         {"ano", "Ano"},
                                                         {"AÑO", "año"},
                                                         {"skoda", "Škoda"},
                                                         {"yves", "Ÿves"},
                                                         {"base salarial  ", "Base salarial de las prestaciones"},
                                                         {"zz", "Þorn"},
                                                         {"þz", ""}};
  // A text that begins no name leads to the next one in order: zz to Þorn, as þ comes after z.
  // Past the last name, as with þz, there is no row, which is compared as an empty text.
  for (const auto& [typed, found] : located) {
    const auto rows = view.from_folded(typed, 1);
    EXPECT_EQ(rows.empty() ? "" : rows[0].values[0].text(), found) << typed;
  }

  run_sql("DELETE FROM FRF");
  std::vector<Frf> many;
  for (int number = 0; number < 2000; ++number) many.push_back({concat("Descripción ", zero_padded(number, 6))});
  Frf::table.add_all(many);
  // Typed without the accent, the text must still lead to the exact row among 2000.
  EXPECT_EQ(view.from_folded("descripcion 001500", 1).at(0).values[0].text(), "Descripción 001500");
}

TEST_F(Database, SavedQueriesComeInTheOrderOfTheLists) {
  const IniManager ini("consultas.ini");
  const SavedQueries saved("FRF", ini);
  for (const char* name : {"Zona", "Ñandú", "nube", "Árbol", "ÓLEO", "abaco"}) saved.save({name});
  std::vector<std::string> names;
  for (const NamedQuery& query : saved.all()) names.push_back(query.name);
  EXPECT_EQ(names, (std::vector<std::string>{"abaco", "Árbol", "nube", "Ñandú", "ÓLEO", "Zona"}));
}

TEST_F(Database, AnOlderDatabaseGetsTheIndexesOfTheSpanishOrder) {
  // Names are put in capitals and sorted, so that two lists can be compared as text whatever order
  // the database gives.
  const auto indexes = [] {
    std::vector<std::string> names;
    for (const Values& index : run_sql(database().dialect().list_indexes).rows) names.push_back(upper(index[0].text()));
    std::ranges::sort(names);
    return join(names, " ");
  };
  const std::string made = indexes();
  // Turns the database into an older one: current indexes are dropped and others put in under
  // former names. Signing in again must restore the first kind and remove the second, or the lists
  // differ.
  run_sql("DROP INDEX FRFLLAVE_ES");
  run_sql("DROP INDEX FRFLLAVE1_ES");
  run_sql("CREATE INDEX FRFLLAVE_ORDER ON FRF (NOMBRE_F)");
  run_sql("CREATE INDEX FRFLLAVE1 ON FRF (NOMBRE_EXT)");
  run_sql("CREATE INDEX FRFLLAVE1_SPANISH ON FRF (NOMBRE_EXT, NOMBRE_F)");
  run_sql("DROP INDEX WRKLLAVE2");  // which lists alone once kept
  scratch_.sign_in();
  EXPECT_EQ(indexes(), made);
}

// On a table of some thousand rows a lookup by a key's leading column searches an index, and a page of a list walks
// one in its order only as far as the page goes: a list of a parent's rows, as its browse shows them, searches too.
TEST_F(Database, KeysAndListsReadThroughTheirIndexes) {
  if (!file_exists("quor.db")) GTEST_SKIP() << "the plans are SQLite's";
  std::vector<Wrk> rows;
  for (int at = 0; at < 3000; ++at)
    rows.push_back({.cns = concat(at), .nombre = concat('N', at), .tipo = concat('T', at % 7)});
  Wrk::table.add_all(rows);
  // Gives a value of the column's own type: T1, which a seventh of the WRK rows have as type, or
  // the number 1.
  const auto leading = [](const Schema& table, std::string_view column) {
    return table.columns()[*table.find_column(column)].type == Value::Type::text ? Value("T1") : Value(std::int64_t{1});
  };
  // Each key, its first column, and whether that names the parent.
  const auto each_key = [](const auto& read) {
    for (const Schema* table : vord::tables()) {
      for (const Key& key : table->rules().keys) {
        const std::string first = split(key.columns, ",").front();
        read(*table, key, first, table->rules().parent && same_name(first, table->rules().parent->column));
      }
    }
  };
  std::string scans;
  {
    const StatementLog lookups = note_scans();
    each_key([&](const Schema& table, const Key& key, const std::string& first, bool of_parent) {
      // Lookups are tried for unique keys, for those marked as found by their leading column and
      // for those that begin with the parent's column. The log of scans must stay empty for all of
      // them.
      if (key.unique || key.found_by_leading || of_parent) table.whole_rows(key, {leading(table, first)});
    });
    existen_generadas("T1");  // as a source scan asks before it deletes what it generated
    scans = lookups.lines();
  }
  EXPECT_EQ(scans, "");
  {
    const StatementLog pages = note_scans();
    each_key([&](const Schema& table, const Key& key, const std::string& first, bool of_parent) {
      const Value parent = leading(table, first);
      // For a key that begins with the parent's column the list is narrowed to one parent;
      // otherwise it covers the whole table.
      const View view =
          of_parent ? View(table, key, {table.matching(first, parent), {parent}}, first) : View(table, key);
      view.from({}, 10);
    });
    scans = pages.lines();
  }
  // Here a scan may be logged, provided it has a LIMIT and walks an index. A scan of the table
  // itself has no USING INDEX and fails the match.
  for (const std::string& page : split(scans, "\n")) {
    EXPECT_THAT(
        page,
        testing::AnyOf("", testing::MatchesRegex(".* LIMIT .*\\[SCAN [A-Z]+ USING (COVERING )?INDEX [A-Z0-9_]+\\]")));
  }
}

TEST_F(Database, PagesNeitherSkipNorRepeatEqualRows) {
  // Removing one of seven equal rows must take just one, which leaves 4 + 2 over two pages. Since
  // the rows don't differ in their values, only their positions can tell where a page ends.
  Dkct::table.add_all(std::vector<Dkct>(7, {.palabra = "igual"}));
  Dkct::table.remove({.palabra = "igual"});
  const View view(Dkct::table, Dkct::dkctllave1);
  const auto first = view.from({}, 4);
  const auto second = view.after(first.back().position, 4);
  ASSERT_EQ(second.size(), 2);
  EXPECT_EQ(view.before(second.front().position, 9).size(), 4);
}

TEST_F(Database, ADamagedFileIsRefusedAndLeftAlone) {
  const std::string junk(5000, 'x');
  put_file("junk.db", junk);
  try {
    // The file is opened by the second pair of parentheses; connector_for alone gives the means to
    // connect.
    connector_for("junk.db")();
    ADD_FAILURE() << "opened";
  } catch (const DatabaseError& error) {
    EXPECT_THAT(error.driver_message(), testing::HasSubstr("dañado o no es una base de datos: restaure una copia"));
  }
  EXPECT_EQ(read_file("junk.db"), junk);
}

// Opened by an account that isn't the superuser, whom no mode keeps from writing.
std::string refusal_to_another_account(const std::string& file) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  // The account is changed in a child, because a process that gives up the superuser can't take it
  // back. The outcome returns through the pipe as text.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    std::string told = "opened";
    // The group goes first: once the user has changed, the right to change the group is gone. A
    // process that isn't the superuser keeps its own account.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) told = "no account";
    try {
      if (told == "opened") connector_for(file)();
    } catch (const DatabaseError& error) {
      told = error.driver_message();
    }
    (void)!::write(pipe_ends[1], told.data(), told.size());
    // Leaves at once, without the exit handlers and static destructors that the child copied from
    // the test program.
    std::_Exit(0);
  }
  ::close(pipe_ends[1]);
  std::string told;
  char buffer[512];
  // Reads until the pipe ends, which takes both write ends closed: the child's at its exit and the
  // parent's just above.
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) told.append(buffer, got);
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  return told;
}

// SQLite writes its logs beside the file; a folder that the account can't write is told as such, and not the file.
TEST_F(Database, AFolderOrAFileThatTheAccountCantWriteIsToldAsSuch) {
  namespace fs = std::filesystem;
  fs::permissions(".", fs::perms::others_exec, fs::perm_options::add);  // the way to it
  fs::create_directory("solo");
  connector_for("solo/quor.db")()->run("CREATE TABLE T (A TEXT)", {});
  const std::string folder = fs::absolute("solo");
  // The single | makes both calls run, and the sum is 0 only if both succeed. Giving files to
  // another account normally takes the superuser.
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534) | ::chown("solo/quor.db", 65534, 65534), 0);
  // Folder closed, file open to writing: the message must name the folder. Further down the modes
  // are swapped, and then the file is missing and would have to be created in a closed folder.
  fs::permissions("solo", fs::perms(0555));
  fs::permissions("solo/quor.db", fs::perms(0666));
  EXPECT_EQ(
      refusal_to_another_account("solo/quor.db"),
      concat("la cuenta no puede escribir en su carpeta ", folder,
             ", donde se guardan los archivos que la acompañan mientras se usa: dele permiso de escritura en ella"));
  fs::permissions("solo", fs::perms(0755));
  fs::permissions("solo/quor.db", fs::perms(0444));
  EXPECT_EQ(refusal_to_another_account("solo/quor.db"),
            "la cuenta no puede escribir en su archivo: dele permiso de escritura");

  fs::permissions("solo/quor.db", fs::perms(0666));
  fs::remove("solo/quor.db");
  fs::permissions("solo", fs::perms(0555));
  EXPECT_THAT(refusal_to_another_account("solo/quor.db"),
              testing::StartsWith("la cuenta no puede escribir en su carpeta"));
}

// The link may lead to another database of the user's, which would take the module's tables.
TEST_F(Database, AFileThatIsALinkIsNotOpened) {
  put_file("otra.db", "");
  std::filesystem::create_symlink("otra.db", "enlace.db");
  try {
    connector_for("enlace.db")();
    ADD_FAILURE() << "opened";
  } catch (const DatabaseError& error) {
    EXPECT_THAT(error.driver_message(), testing::HasSubstr("enlace"));
  }
  EXPECT_EQ(read_file("otra.db"), "");
}

// What follows a transaction that SQLite undid on its own says why it was undone.
TEST(FullFile, WhatFollowsAnUndoneTransactionNamesTheDiskSpace) {
  const Scratch folder;
  const auto file = connector_for("lleno.db")();
  file->run("CREATE TABLE T (A TEXT)", {});
  // Eight pages, 32 KB at 4096 bytes each, can't hold a thousand texts of 500 bytes, so an insert
  // fails midway. The BEGIN that follows makes all the inserts one transaction, which SQLite then
  // undoes.
  file->run("PRAGMA max_page_count = 8", {});
  file->run("BEGIN IMMEDIATE", {});
  std::string told;
  try {
    for (int row = 0; row < 1000; ++row) file->run("INSERT INTO T VALUES (?)", {std::string(500, 'x')});
  } catch (const DatabaseError& error) {
    told = error.driver_message();
  }
  EXPECT_EQ(told, told::disk_full);
  try {
    file->run("INSERT INTO T VALUES ('y')", {});
  } catch (const DatabaseError& error) {
    told = error.driver_message();
  }
  EXPECT_THAT(told, testing::HasSubstr(told::disk_full)) << told;
}

TEST_F(Database, AScriptsStatementThatMeetsATakenKeyIsToldWhole) {
  // The second statement's emp is the same key as EMP, hence the failure at 2.
  EXPECT_THAT(play("sql INSERT INTO VRF (ARCHIVO) VALUES ('EMP')\nsql INSERT INTO VRF (ARCHIVO) VALUES ('emp')"),
              testing::HasSubstr(concat("failed at 2: Ya existe un registro con la misma llave ", told::duplicate)));
}

TEST_F(Database, ASystemVariableIsCreatedOnce) {
  // The first call creates the variable with its default 1; the second finds it in another letter
  // case and returns the stored value, not its own 0.
  EXPECT_EQ(leervsv("Win32", "Win32", "Alfanumerica", "1"), "1");
  EXPECT_EQ(leervsv("WIN32", "", "", "0"), "1");
}

TEST_F(Database, AReplacementStandsOnlyWithARowThatItAdded) {
  Frf::table.add({"viejo"});
  // Replaces the table's rows and tells whether the replacement stood. The row deshecho is undone
  // with its transaction, so with an empty list nothing was added and viejo comes back.
  const auto replace = [](const std::vector<Frf>& rows) {
    Replacement replacement;
    run_sql("DELETE FROM FRF");
    {
      Transaction undone;  // what it adds and gives up counts for nothing
      Frf::table.add({"deshecho"});
    }
    Frf::table.add_all(rows);
    return replacement.commit();
  };
  EXPECT_FALSE(replace({}));
  EXPECT_EQ(query("SELECT NOMBRE_F FROM FRF"), "viejo");
  EXPECT_TRUE(replace({{"nuevo"}}));
  EXPECT_EQ(query("SELECT NOMBRE_F FROM FRF"), "nuevo");
}

// Deleting rows and adding others by hand would keep the deletions of a run that finds nothing: in tests, the
// database fails the test that does so outside a Replacement.
TEST_F(Database, RowsReplacedByHandFailTheTest) {
  const auto by_hand = [](std::string_view deletion) {
    Transaction transaction;
    run_sql(deletion);
    Frf::table.add({"nuevo"});
    transaction.commit();
  };
  // Passes only if by_hand causes a test failure with this text. The deletion is recognised in
  // small letters, after a blank, and below with a WHERE.
  EXPECT_NONFATAL_FAILURE(by_hand(" delete from frf"), "rows of FRF deleted and added outside a Replacement");
  EXPECT_NONFATAL_FAILURE(by_hand("DELETE FROM FRF WHERE NOMBRE_F <> ''"), "rows of FRF");

  Replacement replacement;
  // The same steps are accepted here, since the open Replacement decides whether the deletion
  // stays.
  by_hand("DELETE FROM FRF");
  EXPECT_TRUE(replacement.commit());
  run_sql("DELETE FROM FRF");  // each on its own
  Frf::table.add({"otro"});
}

TEST_F(Database, TheFirstRowIsAddedOnceHoweverManyAddIt) {
  std::vector<std::jthread> users;
  for (int user = 0; user < 8; ++user) {
    users.emplace_back([user] { Vsy::table.add_if_empty({.mdlgen = concat("M", user)}); });
  }
  // Destroying a jthread joins it, so the eight are done before the count.
  users.clear();
  EXPECT_EQ(Vsy::table.count(), 1);
  EXPECT_FALSE(Vsy::table.add_if_empty({.mdlgen = "otro"}));
}

TEST(ArgumentLists, Split) {
  // Reading starts at the first parenthesis and ends at its partner or at the end of the text.
  // Commas inside quotes or inner parentheses don't split, and a doubled quote stays in the item.
  // The apostrophe in d'Or opens no string. An empty place between commas is an item, but blank
  // parentheses have none.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"f( a ,,b )x,y", {"a", "", "b"}},
      {"('a,b)',c)", {"'a,b)'", "c"}},
      {"('it''s, ok',2)", {"'it''s, ok'", "2"}},
      {"(g(1,')'),3)", {"g(1,')')", "3"}},
      {"(d'Or,l'eau)", {"d'Or", "l'eau"}},
      {"(a,b", {"a", "b"}},
      {"(a,)", {"a", ""}},
      {"( )", {}},
      {"a,b", {}},
  };
  for (const auto& [text, items] : cases) EXPECT_EQ(o_buscagr(text), items) << text;
  // 150 commas separate 151 empty items, so the list is not cut at some fixed size below that.
  EXPECT_EQ(o_buscagr("(" + std::string(150, ',') + ")").size(), 151);
}

}  // namespace
}  // namespace quor
