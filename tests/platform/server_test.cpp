// What only a server can show. The rest of its driver is tried by running every other test on it.

#include "support/server.h"

#include <unistd.h>

#include <filesystem>
#include <future>
#include <list>

#include "platform/database/view.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/policies.h"
#include "platform/suite/vord.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "support/other_host.h"
#include "support/workspace.h"

namespace quor {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
namespace fs = std::filesystem;

// Runs hosts as separate processes against the workspace's database or one of their own, so that
// several can compete as they would on a network. Without a test server, each test of this fixture
// is skipped before its body starts.
class Server : public Workspace {
 protected:
  void SetUp() override {
    if (test_server().empty()) GTEST_SKIP() << "run by ./test postgresql";
  }

  // Its transcript is left in NAME.out, and its complaints in NAME.err.
  static int run_host(const std::string& url, const std::string& name, std::string_view script = {}) {
    // The script's file, the transcript and the complaints all take their names from this one, so
    // hosts that run at the same time need different names. A later run under the same name
    // replaces what the earlier one left.
    put_file(name, script);
    // A host gets one minute. When no exit status comes back the result is -1, which differs from
    // the statuses 0 and 2 that the tests expect.
    return run_program({.arguments = {QUOR_BUILD_DIR "/quor-host", "--db", url, "--script", name},
                        .output = name + ".out",
                        .errors = name + ".err"},
                       1min)
        .value_or(-1);
  }

  static std::vector<int> run_eight_hosts(const std::string& url, std::string_view script) {
    std::vector<std::future<int>> hosts(8);
    // The number is raised here, in the calling thread, before each host starts, so the names are
    // host0 to host7 whatever order the threads run in.
    for (int number = 0; auto& host : hosts) {
      host = std::async(std::launch::async, run_host, url, concat("host", number++), script);
    }
    std::vector<int> statuses(hosts.size());
    // Fetching a status waits for its host, so on return all eight have ended and their files can
    // be read.
    std::ranges::transform(hosts, statuses.begin(), &std::future<int>::get);
    return statuses;
  }
};

TEST_F(Server, HostsThatStartAtOnceMakeTheTablesOnce) {
  const ServerDatabase fresh;
  EXPECT_THAT(run_eight_hosts(fresh.url(), "sql SELECT COUNT(*) FROM QYVUSR"), Each(0));
  // One row shows that the eight, though each found or made the tables for itself, did not each
  // add a first user of their own.
  EXPECT_EQ(text_of("host7.out"), "1\n");
}

TEST_F(Server, OfEightHostsDuplicatingToOneCodeExactlyOneSucceeds) {
  run_sql("INSERT INTO PLT (POLITICA) VALUES ('VIEJA')");
  run_sql("INSERT INTO PLX (POLITICA, CNS) VALUES ('VIEJA', 1), ('VIEJA', 2), ('VIEJA', 3)");
  run_sql("INSERT INTO PLM (POLITICA, MODULO_) VALUES ('VIEJA', '1'), ('VIEJA', '2')");

  // They are held up until every one has found the code free and is about to write.
  Transaction gate;
  // The hosts run in the background because the open transaction above keeps them waiting; calling
  // them directly would block this thread before it could let them go.
  auto hosts = std::async(std::launch::async, run_eight_hosts, scratch_.database_url(),
                          "call VAsk:WdwDupFCT\ntype ?Glo:PltIni VIEJA\ntype ?Glo:PltFnl NUEVA\npress ?OkButton");
  // Locks asked for but not granted, in this database alone, since other workspaces may be using
  // the same server. The count reaches 8 when each host stands waiting.
  const char* const waiting =
      "SELECT COUNT(*) FROM pg_locks JOIN pg_database D ON D.oid = database "
      "WHERE datname = current_database() AND NOT granted";
  while (query(waiting) != "8") ASSERT_EQ(hosts.wait_for(5ms), std::future_status::timeout) << text_of("host0.err");
  // All eight have by now seen the new code as free, so from here they must find out again, one
  // after the other, that someone took it.
  gate.commit();
  hosts.get();

  // The exit statuses are not looked at: a host that loses may still end normally, having told its
  // user in a message or a stop box. Exactly one transcript must hold neither.
  int told_of_failure = 0;
  for (int number = 0; number < 8; ++number) {
    const std::string transcript = text_of(concat("host", number, ".out"));
    if (contains(transcript, "\nmessage ") || contains(transcript, "\nstop ")) ++told_of_failure;
  }
  EXPECT_EQ(told_of_failure, 7);
  // The copies must match the old code's rows: one, three and two. A second host that got through
  // in part would show as more, such as six in PLX.
  for (const auto& [table, rows] : {std::pair{"PLT", "1"}, {"PLX", "3"}, {"PLM", "2"}}) {
    EXPECT_EQ(query(concat("SELECT COUNT(*) FROM ", table, " WHERE POLITICA = 'NUEVA'")), rows) << table;
  }
}

// Tries wrong logins from within the process, then a host of its own, and checks both that the
// reason is told and that the password appears in no message.
TEST_F(Server, TheUserIsTheRoleAndItsPasswordIsNeverShown) {
  run_sql("CREATE ROLE guarded LOGIN PASSWORD 'secreto' IN ROLE pg_read_all_data");
  run_sql("CREATE ROLE vecino LOGIN");  // whom the server lets in only from the account of that name
  run_sql("CREATE ROLE vetado LOGIN");  // whom it never lets in
  // Puts the login into the workspace's own address, so each case differs from a working one in
  // nothing but who signs in and how.
  const auto url = [this](std::string_view login) {
    return replace_all(scratch_.database_url(), "://", concat("://", login, '@'));
  };
  // Five refusals come from the server's answer, each with its own advice. Four addresses can't be
  // read at all: a percent sign without its two digits, a bare at sign or slash inside the
  // password, and a bracket left open. The last names a socket folder that isn't there.
  const std::pair<std::string, const char*> refused[] = {
      {url("guarded:secreta"), "no aceptó el usuario o la clave"},
      {url("guarded"), "pide la clave del usuario guarded, y no se le dio: póngala en ~/.pgpass o en la variable"},
      {url("vecino"), "deja entrar al usuario vecino solo desde la cuenta vecino de este equipo: entre con esa"},
      {url("vetado"), "no deja entrar al usuario vetado por esta vía, según su archivo pg_hba.conf: pida a"},
      {url("nadie"), "no aceptó el usuario o la clave"},
      {url("guarded:secreto%"), "mal escrita"},
      {url("guarded:a@secreto"), "mal escrita"},
      {url("guarded:secreto/a"), "mal escrita"},
      {"postgresql://guarded:secreto@[::1/x", "mal escrita"},
      {"postgres://guarded:secreto@/x?host=/nowhere", "/nowhere"},
  };
  for (const auto& [wrong, reason] : refused) {
    try {
      vord::sign_in(connector_for(wrong), {});
      ADD_FAILURE() << wrong;
    } catch (const DatabaseError& refusal) {
      // The text looked for is the beginning that the right and the wrong password share, so
      // leaking either one, whole or cut, fails the test.
      EXPECT_THAT(refusal.driver_message(), AllOf(HasSubstr(reason), Not(HasSubstr("secret")))) << wrong;
    }
  }

  // Not on the host's command line, which every account can read, but from its environment.
  for (const std::string& told : {url("guarded:secreto"), scratch_.database_url() + "&password=secreto"}) {
    // The password is tried in both places where an address can carry it, before the host's name
    // and as a parameter. Either way the host ends with 2 and a single line of complaint.
    EXPECT_EQ(run_host(told, "host"), 2);
    EXPECT_THAT(*read_lines("host.err"), ElementsAre(AllOf(HasSubstr("PGPASSWORD"), Not(HasSubstr("secret")))));
  }
  // The programs that a host starts get no PGPASSWORD, so one that starts a host names the file of passwords.
  put_file("pgpass", "*:*:*:guarded:secreto\n");
  // PostgreSQL's client library ignores a password file that the group or others may read, so
  // without these permissions the next host would be asked for a password.
  std::filesystem::permissions("pgpass", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ::setenv("PGPASSFILE", std::filesystem::absolute("pgpass").c_str(), 1);
  EXPECT_EQ(run_host(url("guarded"), "host", "sql SELECT CURRENT_USER"), 0);
  ::unsetenv("PGPASSFILE");
  EXPECT_EQ(text_of("host.out"), "guarded\n");
  // Inside this process an address with its password is accepted, unlike on a host's command line,
  // and the suite's user becomes the role's name.
  vord::sign_in(connector_for(url("guarded:secreto")), {});
  EXPECT_EQ(qyv.usuario, "guarded");
}

// Roles belong to the whole server, so the one created through the workspace's connection can also
// reach the empty database, where it owns nothing.
TEST_F(Server, ARoleThatIsNotTheOwnerIsToldToLetTheOwnerOpenAnEmptyDatabaseFirst) {
  const ServerDatabase empty;
  run_sql("CREATE ROLE invitado LOGIN");
  const std::string as_guest = replace_all(empty.url(), "://", "://invitado@");
  try {
    vord::sign_in(connector_for(as_guest), {});
    ADD_FAILURE() << "signed in";
  } catch (const DatabaseError& refusal) {
    EXPECT_THAT(refusal.driver_message(), HasSubstr("solo su dueño puede prepararla: ábrala la primera vez con"));
  }
}

TEST_F(Server, TheGrantsOfTheReadmeLetARoleWorkButNotChangeItsRights) {
  // Runs the README's own lines, so that its text is what gets tested: those indented by four
  // spaces that end in the role's name and a semicolon. A grant split over two lines there would
  // not be picked up whole.
  const auto grant_as_told = [](std::string_view role) {
    for (const std::string& line : split(text_of(QUOR_SOURCE_DIR "/README.md"), "\n")) {
      if (line.starts_with("    ") && line.ends_with(concat(' ', role, ';'))) run_sql(line);
    }
  };
  run_sql("CREATE ROLE luis LOGIN");
  // The quotes keep the capitals, which makes this a second role. It inherits what the server
  // grants to luis, but the suite's rights are stored under the exact name, so it is refused
  // below.
  run_sql("CREATE ROLE \"LUIS\" LOGIN IN ROLE luis");
  grant_as_told("luis");
  run_sql(
      "INSERT INTO QYVPRC (USUARIO, APLICACION, PROCEDIMIENTO, EJECUTA, A_ADI) "
      "SELECT 'luis', 'NOMINA', unnest(ARRAY['vask:BrwFRF', 'vask:FrmFRF', 'QYV045']), 1, 1");
  // The exit status is dropped and both files are joined, since a refusal may be told in the
  // transcript or among the complaints.
  const auto run_as = [this](std::string_view role, std::string_view script) {
    run_host(concat(scratch_.database_url(), "&user=", role), "host", script);
    return text_of("host.out") + text_of("host.err");
  };

  run_as("luis", "call vask:BrwFRF\npress Insertar\ntype ?FRF:NOMBRE_F suya\npress Aceptar");
  EXPECT_EQ(query("SELECT NOMBRE_F FROM FRF"), "suya");
  EXPECT_THAT(run_as("LUIS", "call vask:BrwFRF"), HasSubstr("No tiene derecho"));

  const char* const granting = "call vask:BrwFRF\nkey alt+f12\nanswer yes\ntype ?LOC:A_BOR 1\npress Aceptar";
  // Writing the tables of users, rights and control directly must fail as surely as doing it
  // through the form: the server itself refuses, whatever the suite's windows would permit.
  for (const char* script : {"sql INSERT INTO QYVUSR VALUES ('luis', '', 1)", "sql UPDATE QYVPRC SET A_MOD = 1",
                             "sql DELETE FROM QYVCTL", granting}) {
    EXPECT_THAT(run_as("luis", script), HasSubstr("permission denied")) << script;
  }

  // ROLE makes luis a member of marta, not the reverse, so what the README grants to marta reaches
  // luis too. The same script that was refused above must now store its one right.
  run_sql("CREATE ROLE marta ROLE luis");
  grant_as_told("marta");
  run_as("luis", granting);
  EXPECT_EQ(query("SELECT PROCEDIMIENTO FROM QYVPRC WHERE A_BOR = 1"), "vask:BrwFRF");
}

// As written, in a checkout and on a new server whose superuser is this account.
TEST_F(Server, TheStepsOfTheReadmeShareTheSample) {
  // The process number keeps two runs of the tests from sharing a folder.
  const std::string server = concat(test_server(), "/readme-", ::getpid());
  const auto throwaway = [&server](const char* command) {
    return run_program({.arguments = {QUOR_SOURCE_DIR "/tools/throwaway-server", command, server}}, 2min);
  };
  ASSERT_EQ(throwaway("start"), 0);
  // A shared_ptr calls its deleter even when it holds null, so the server is killed on every way
  // out, including a failed ASSERT.
  const std::shared_ptr<void> stopped(nullptr, [&](void*) { throwaway("kill"); });
  // The README's commands name build and examples relative to a checkout; the links make the
  // workspace look like one.
  fs::create_directory_symlink(QUOR_BUILD_DIR, "build");
  fs::create_directory_symlink(QUOR_SOURCE_DIR "/examples", "examples");

  const std::string readme = text_of(QUOR_SOURCE_DIR "/README.md");
  // The search for the next heading starts one character on, or it would find this heading again.
  // If none follows, substr stops at the end of the text.
  const std::size_t section = readme.find("\n## A shared database\n");
  std::string steps = concat("set -euo pipefail\nexport HOME=", current_folder(), " PGHOST=", server, '\n');
  bool in_psql = false;
  // Turns the section into a shell script. An indented line that begins with psql opens a
  // here-document, the indented lines after it are fed to psql, and the first line without
  // indentation closes it with END. The quoted END keeps the shell from expanding anything in the
  // SQL, and ON_ERROR_STOP makes a failed statement fail the script, which bash then leaves at
  // once.
  for (const std::string& line : split(readme.substr(section, readme.find("\n## ", section + 1) - section), "\n")) {
    const bool is_step = line.starts_with("    ");
    if (in_psql && !is_step) steps += "END\n";
    in_psql = (in_psql && is_step) || line.starts_with("    psql ");
    if (is_step) steps += line.substr(4) + (line.starts_with("    psql ") ? " -v ON_ERROR_STOP=1 <<'END'\n" : "\n");
  }
  put_file("steps", steps);
  ASSERT_EQ(run_program({.arguments = {"bash", "steps"}, .output = "steps.out", .errors = "steps.err"}, 5min), 0)
      << steps << text_of("steps.err");

  EXPECT_FALSE(file_exists("RRU.TXT"));
  ::setenv("PGHOST", server.c_str(), 1);
  // The address names no host, so the server comes from PGHOST, as it does for the steps. The
  // count must work and the deletion must be refused.
  run_host("postgresql://luis@/nomina", "count", "sql SELECT COUNT(*) FROM PLT\nsql DELETE FROM QYVPRC");
  ::unsetenv("PGHOST");
  EXPECT_THAT(text_of("count.out") + text_of("count.err"), AllOf(StartsWith("11\n"), HasSubstr("permission denied")));
}

// A server of the default size has room for some 6,400 locks in all, which two runs over 7,000 programs each would have
// taken had each held one for each program.
TEST_F(Server, TwoLargeGenerationsLeaveEveryoneRoomForTheirLocks) {
  const std::string server = concat(test_server(), "/default-", ::getpid());
  const auto throwaway = [&server](const char* command) {
    return run_program({.arguments = {QUOR_SOURCE_DIR "/tools/throwaway-server", command, server}}, 2min);
  };
  ASSERT_EQ(throwaway("start"), 0);
  const std::shared_ptr<void> stopped(nullptr, [&](void*) { throwaway("kill"); });
  const std::string url = server_url(server, "postgres");
  vord::sign_in(connector_for(url), {});
  run_sql("ALTER SYSTEM SET max_connections = 100");
  run_sql("ALTER SYSTEM SET max_locks_per_transaction = 64");
  // A new max_connections counts only from the next start of the server, which also ends the
  // connection in use; hence the second sign-in and the check that the value took hold.
  ASSERT_EQ(throwaway("kill"), 0);
  ASSERT_EQ(throwaway("start"), 0);
  vord::sign_in(connector_for(url), {});
  ASSERT_EQ(query("SHOW max_connections"), "100");

  constexpr int policies = 7000;
  std::string model;
  for (const char* section : {"SUBMODULO", "PrgMulFnc", "PrjMulFnc32", "ExpMulFnc32", "StdMulFnc"})
    model += concat('*', section, "*\n@Modulo@\n");
  put_file("gen.mdl", model);
  fs::create_directory("dll");
  // One transaction around the 14,000 rows, A0000 to A6999 and B0000 to B6999, saves a commit for
  // each.
  Transaction transaction;
  run_sql("INSERT INTO VSY (MDLGEN) VALUES ('gen')");
  for (const char range : {'A', 'B'}) {
    for (int policy = 0; policy < policies; ++policy) {
      Plt::table.add({.politica = concat(range, zero_padded(policy, 4)), .tipo = "Politica", .instruccion = "  CODE"});
    }
  }
  transaction.commit();

  // A list, because its elements stay where they are as it grows, and the tasks below keep a
  // pointer to each host.
  std::list<OtherHost> hosts;
  for (const char* range : {"A", "B"}) {
    hosts.emplace_back(url, concat("call VAsk:WdwPry\ntype ?Glo:PltIni ", range, "0000\ntype ?Glo:PltFnl ", range,
                                   zero_padded(policies - 1, 4), "\npress Aceptar\nanswer ok\npause\nanswer continue"));
    // Both hosts are brought to their pause before either goes on, so that the two generations
    // overlap.
    hosts.back().play_to_pause();
  }
  std::vector<std::future<std::string>> runs;
  for (OtherHost& host : hosts) runs.push_back(std::async(std::launch::async, &OtherHost::play_to_end, &host));
  const auto running = [&] {
    return std::ranges::any_of(runs, [](auto& run) { return run.wait_for(0ms) == std::future_status::timeout; });
  };
  int locked = 0;
  int most_held = 0;
  bool together = false;
  // As long as either run lasts, this thread keeps taking its own turn to write, which shows that
  // others can work meanwhile. Each pass also notes the advisory locks held on the whole server
  // and whether both runs are registered at once.
  while (running()) {
    Transaction meanwhile;
    run_sql("UPDATE VSY SET MDLGEN = 'gen'");
    most_held = std::max(most_held, std::stoi(query("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory'")));
    together = together || query("SELECT COUNT(*) FROM PLTGEN") == "2";
    meanwhile.commit();
    ++locked;
  }
  // Without this the limit on locks could be met merely because one run had ended before the other
  // began.
  EXPECT_TRUE(together);
  EXPECT_GT(locked, 0);
  EXPECT_LE(most_held, 8);
  for (auto& run : runs) EXPECT_THAT(run.get(), Not(AnyOf(HasSubstr("RRU.TXT"), HasSubstr("failed"))));
  for (const char range : {'A', 'B'}) {
    for (int policy = 0; policy < policies; ++policy) {
      const std::string code = concat(range, zero_padded(policy, 4));
      // Each file must hold its own code, so neither run may skip a program or write the other's.
      // ASSERT stops at the first wrong one instead of reporting thousands.
      ASSERT_EQ(text_of(concat("dll/", code, ".Clw")), code + '\n');
    }
  }
  EXPECT_EQ(query("SELECT COUNT(*) FROM PLTGEN"), "0");
}

TEST_F(Server, ListsKeepTheirOrderWhateverTheLocale) {
  const std::vector<Frf> in_order{{" z"},   {"10"},    {"9"},  {"_a"}, {"a z"}, {"A_B"}, {"ab"},
                                  {"ágil"}, {"ébano"}, {"Él"}, {"I"},  {"j"},   {"Ñu"},  {"Z"}};
  const auto expect_order_on = [&](const std::string& url) {
    vord::sign_in(connector_for(url), {});
    // The rows go in backwards, so a list that merely kept the order of insertion would fail.
    Frf::table.add_all(std::vector(in_order.rbegin(), in_order.rend()));
    const std::vector<Frf> by_key = Frf::table.rows(Frf::frfllave);
    View::Position position;
    for (std::size_t at = 0; at < in_order.size(); ++at) {
      // Steps through the view one row at a time, each from the last one's position; an empty
      // position means the start. This tries the comparison that continues a list, while by_key
      // tries the plain sort.
      position = View(Frf::table, Frf::frfllave).after(position, 1).at(0).position;
      EXPECT_EQ(position[0].text(), in_order[at].nombre_f.str()) << url;
      EXPECT_EQ(by_key.at(at).nombre_f.str(), in_order[at].nombre_f.str()) << url;
    }
  };
  // The same expectation runs first on an SQLite file, so both engines must agree on one order.
  expect_order_on("quor.db");
  for (const char* locale :
       {"LOCALE_PROVIDER libc LOCALE 'C'", "LOCALE_PROVIDER libc LOCALE 'C.utf8'", "ICU_LOCALE 'tr'"}) {
    expect_order_on(ServerDatabase(locale).url());
  }
}

TEST_F(Server, ASearchFindsTheSameRowsWhateverTheLocale) {
  using Search = Condition (*)(std::string_view column, std::string_view text);
  const std::tuple<Search, const char*, const char*> cases[] = {
      {column_contains, "ñ", "Año|Ñandú"}, {column_is, "ÁBACO", "Ábaco"},        {column_begins_with, "éL", "Él"},
      {column_contains, "i", "Isla"},      {column_begins_like, "_BA", "Ábaco"},
  };
  const auto expect_the_rows_on = [&](const std::string& url) {
    vord::sign_in(connector_for(url), {});
    Frf::table.add_all(std::vector<Frf>{{"Año"}, {"Ñandú"}, {"Ábaco"}, {"Él"}, {"Isla"}, {"Ωmega"}});
    for (const auto& [search, text, names] : cases) {
      std::vector<std::string> found;
      for (const View::Row& row : View(Frf::table, Frf::frfllave, search("NOMBRE_F", text)).from({}, 9)) {
        found.push_back(row.position[0].text());
      }
      EXPECT_EQ(join(found, "|"), names) << url << ' ' << text;
    }
  };
  expect_the_rows_on("quor.db");
  // The first as the README makes it; the others as servers of other kinds would.
  for (const char* locale : {"LOCALE 'C'", "LOCALE_PROVIDER libc LOCALE 'C'", "ICU_LOCALE 'tr'"}) {
    expect_the_rows_on(ServerDatabase(concat("ENCODING 'UTF8' ", locale)).url());
  }
}

TEST_F(Server, AChangeFromOutsideTheSuiteIsWaitedForAndNotOverwritten) {
  Frf::table.add({"f", "antes"});
  // A connection used directly takes no turn, as another program wouldn't, so only the row's own
  // lock makes the suite wait.
  const auto other = connector_for(scratch_.database_url())();
  other->run("BEGIN", {});
  other->run("UPDATE FRF SET DESCRIPCION = 'suya'", {});
  // The update names the row as it was read, with antes. It has to run in another thread, since it
  // blocks until the other side commits.
  auto mine = std::async(std::launch::async, [] { Frf::table.update({"f", "antes"}, {"f", "mía"}); });
  while (
      query("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'") ==
      "0") {
    ASSERT_EQ(mine.wait_for(1ms), std::future_status::timeout);
  }
  other->run("COMMIT", {});
  // Once the wait is over the row no longer holds antes, so the update must fail instead of
  // replacing what the other program stored.
  EXPECT_THROW(mine.get(), DatabaseError);
  EXPECT_EQ(query("SELECT DESCRIPCION FROM FRF"), "suya");
}

TEST_F(Server, NothingOfALostTransactionIsStoredAndTheNextActionWorks) {
  const char* const cut_off = "SELECT pg_terminate_backend(pg_backend_pid())";
  {
    Transaction transaction;
    Frf::table.add({"antes"});
    EXPECT_THROW(run_sql(cut_off), DatabaseError);
    // A new connection opened quietly here would store this row outside the transaction that was
    // lost, so adding and committing must both go on failing until the transaction's scope ends.
    EXPECT_THROW(Frf::table.add({"después"}), DatabaseError);
    EXPECT_THROW(transaction.commit(), DatabaseError);
  }
  Frf::table.add({"a"});
  // Outside a transaction the loss costs one statement: the next one works on a new connection.
  EXPECT_THROW(run_sql(cut_off), DatabaseError);
  Frf::table.add({"b"});
  EXPECT_EQ(query("SELECT NOMBRE_F FROM FRF ORDER BY 1"), "a\nb");
}

TEST_F(Server, AFormOutlivesItsConnection) {
  run_sql("CREATE SEQUENCE tries");
  // A sequence keeps its count when a transaction is lost. The first insertion draws 1 and cuts
  // its own connection; the second draws 2, for which CASE gives null, and a CHECK accepts null.
  // The table is empty now, so adding the constraint draws no number.
  run_sql("ALTER TABLE FRF ADD CHECK (CASE nextval('tries') WHEN 1 THEN pg_terminate_backend(pg_backend_pid()) END)");
  EXPECT_THAT(play("call vask:BrwFRF\npress Insertar\ntype ?FRF:NOMBRE_F nueva\npress Aceptar\npress Aceptar"),
              AllOf(HasSubstr("se perdió la conexión"), Not(HasSubstr("failed at"))));
  EXPECT_EQ(query("SELECT NOMBRE_F FROM FRF"), "nueva");
}

TEST_F(Server, ATurnThatDoesNotComeIsToldInSpanish) {
  const auto other = connector_for(scratch_.database_url())();
  other->run("BEGIN", {});
  // The number has to be the one that Transaction waits for, or the block below would get its turn
  // and reach ADD_FAILURE.
  other->run("SELECT pg_advisory_xact_lock(1364545362)", {});
  run_sql("SET lock_timeout = '100ms'");
  try {
    Transaction transaction;
    ADD_FAILURE();
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.driver_message(), told::busy);
  }
  other->run("ROLLBACK", {});
}

// Workspaces that share a server hold turns of their own.
TEST_F(Server, ATurnIsHeldElsewhereOnlyInTheSameDatabase) {
  const ServerDatabase another;
  const auto there = connector_for(another.url())();
  const auto here = connector_for(scratch_.database_url())();
  ASSERT_TRUE(there->try_lock(7, Connection::Holding::alone));
  // PostgreSQL keeps advisory locks apart by database, so 7 held in the other one must not show
  // here.
  EXPECT_FALSE(database().held_elsewhere(7));
  ASSERT_TRUE(here->try_lock(7, Connection::Holding::shared));
  EXPECT_TRUE(database().held_elsewhere(7));
  // A connection's own hold doesn't count as elsewhere, although another connection sees it.
  EXPECT_FALSE(here->held_elsewhere(7));
}

TEST_F(Server, KilledDuringAnImportItKeepsTheOldDictionary) {
  const std::string doomed = test_server() + "/doomed";
  const auto order = [&](const char* what) {
    EXPECT_EQ(run_program({.arguments = {QUOR_SOURCE_DIR "/tools/throwaway-server", what, doomed}}, 2min), 0) << what;
  };
  order("start");
  vord::sign_in(connector_for(server_url(doomed, "postgres")), {});
  scratch_.copy_sample();
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('VIEJO')");
  run_sql("INSERT INTO VRH (ARCHIVO) VALUES ('VIEJO')");

  // The import stalls at its first field, with the old rows deleted and new files written.
  run_sql("CREATE FUNCTION stall() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN PERFORM pg_sleep(100); END'");
  run_sql("CREATE TRIGGER stall BEFORE INSERT ON VRH EXECUTE FUNCTION stall()");
  // The killer polls from a thread of its own because play blocks in the sleeping import. It
  // strikes once the server reports the sleep, when the deletion is done but not committed.
  auto killer = std::async(std::launch::async, [&] {
    while (query("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep'") == "0") {
      std::this_thread::sleep_for(5ms);
    }
    order("kill");
  });
  EXPECT_THAT(play("call vask:Genarch\ntype ?InputFileName nomina.txd\npress Generar\nanswer ok\nanswer continue"),
              HasSubstr(concat("stop Error de la base de datos: ", told::lost, "\nreturn")));
  killer.get();

  order("start");
  // After the restart both old rows must be back, one from each table, with nothing of the import
  // beside them.
  EXPECT_EQ(query("SELECT ARCHIVO FROM VRF UNION ALL SELECT ARCHIVO FROM VRH"), "VIEJO\nVIEJO");
}

TEST_F(Server, ARebuildingThatLosesItsServerSaysSoInOneBox) {
  const std::string doomed = test_server() + "/lost";  // another test kills its own "doomed"
  const auto order = [&](const char* what) {
    EXPECT_EQ(run_program({.arguments = {QUOR_SOURCE_DIR "/tools/throwaway-server", what, doomed}}, 2min), 0) << what;
  };
  order("start");
  vord::sign_in(connector_for(server_url(doomed, "postgres")), {});
  put_file("dll/uno.clw", " MEMBER('X')\nUno PROCEDURE\n  CODE\n");
  OtherHost host(server_url(doomed, "postgres"),
                 "call Quor:GenMdls\npause\npress Aceptar\nanswer continue\npress Salir");
  // The window must be open before the server dies, so that the loss strikes the rebuilding and
  // not the host's start.
  host.play_to_pause();
  order("kill");
  // The whole transcript is compared, not a part of it, so a second box about the same loss would
  // fail the test.
  EXPECT_EQ(host.play_to_end(),
            concat("stop Error de la base de datos: ", told::lost, "\nreturn Quor:GenMdls cancelled\n"));
}

}  // namespace
}  // namespace quor
