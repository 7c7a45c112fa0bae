// Real hosts that share a workspace.

#include <filesystem>
#include <future>
#include <latch>
#include <list>
#include <thread>

#include "frame/process_turn.h"
#include "platform/suite/tables/policies.h"
#include "platform/system/paths.h"
#include "support/other_host.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The test itself stays out of the database: a connection of its own would keep the write-ahead log alive.
TEST(SharedFile, ReadingTheDatabaseAsTextCostsNoRow) {
  // The folder is empty, so the first host makes the database.
  const Scratch folder;
  // SQLite guards the file with locks that belong to the process, and POSIX drops all of them when
  // the process closes any descriptor of that file. Showing the database or its -shm file as text
  // must therefore not open and close it in the ordinary way while a connection is in use.
  OtherHost first("quor.db", R"(
    sql INSERT INTO FRF (NOMBRE_F) VALUES ('antes')
    call vask:fuente
    press ?LookupFile
    choose quor.db
    press ?LookupFile
    choose quor.db-shm
    pause
    sql INSERT INTO FRF (NOMBRE_F) VALUES ('después')
    pause)");
  const auto visit = [](std::string_view script) { return OtherHost("quor.db", script).play_to_end(); };
  ASSERT_EQ(first.play_to_pause(), "window Codigo Fuente\n");
  // Had the first host lost its locks, this visitor would take itself for the last user on
  // leaving, and remove the write-ahead log under the other's feet.
  EXPECT_EQ(visit("sql INSERT INTO FRF (NOMBRE_F) VALUES ('otro')"), "");
  ASSERT_EQ(first.play_to_pause(), "");
  // Two rows from the first host and two from the visitors: antes, otro, después, tercero.
  EXPECT_EQ(visit("sql INSERT INTO FRF (NOMBRE_F) VALUES ('tercero')\nsql SELECT COUNT(*) FROM FRF"), "4\n");
  first.play_to_end();
  // The last to leave folds the log into the database and removes the side files. The count below
  // shows that no row went with them.
  EXPECT_THAT(list_folder("quor.db-*"), IsEmpty());
  EXPECT_EQ(visit("sql SELECT COUNT(*) FROM FRF"), "4\n");
}

TEST(SharedFile, ConnectionsOfOneProcessKeepTheLocksUntilTheLastLeaves) {
  const Scratch folder;
  auto first = connector_for("quor.db")();
  first->run("CREATE TABLE T (N INTEGER)", {});
  auto second = connector_for("quor.db")();
  second->run("INSERT INTO T VALUES (1)", {});
  // Closing a connection closes its descriptors, and reading the file opens and closes another.
  // Neither may cost the second connection its locks.
  first.reset();
  read_file("quor.db");
  // This host comes and goes while the second connection is open. It must see the row and must not
  // remove the log, as it would if it found no locks.
  EXPECT_EQ(OtherHost("quor.db", "sql SELECT N FROM T").play_to_end(), "1\n");
  EXPECT_TRUE(file_exists("quor.db-wal"));
  second.reset();
  // Now the last connection is gone, and the log goes with it.
  EXPECT_FALSE(file_exists("quor.db-wal"));
}

TEST(SharedFile, ThoseWhoComeTogetherToANewFileWaitTheirTurn) {
  constexpr std::size_t users = 6;
  const Scratch folder;
  std::list<OtherHost> hosts;
  while (hosts.size() < users) hosts.emplace_back("quor.db", "sql SELECT COUNT(*) FROM QYVUSR");
  // Each finds one user, so the tables were made and filled once and not by every host that found
  // the file new.
  for (OtherHost& host : hosts) EXPECT_EQ(host.play_to_end(), "1\n");

  // Threads meet more surely than processes do.
  for (int round = 0; round < 20; ++round) {
    // Holds the threads until all six have come, then lets them connect together. It is declared
    // before the threads, which join on destruction, so it outlives them.
    std::latch together(users);
    std::jthread threads[users];
    for (std::jthread& thread : threads) {
      thread = std::jthread([&] {
        together.arrive_and_wait();
        // Each round has a database file of its own, because only the first opening of a file
        // makes the tables.
        EXPECT_NO_THROW(connector_for(concat(round, ".db"))());
      });
    }
  }
}

using TwoHosts = Workspace;

// Both hosts write the same 1,500 files, five for each of 300 policies, in the same order and at
// the same time.
TEST_F(TwoHosts, GenerateIntoOneFolderAndEveryFileIsWholeAndItsOwn) {
  constexpr int policies = 300;
  const std::pair<const char*, const char*> files[] = {{"001.clw", "SUBMODULO"},
                                                       {".Clw", "PrgMulFnc"},
                                                       {".Prj", "PrjMulFnc32"},
                                                       {".Exp", "ExpMulFnc32"},
                                                       {"_SF.Clw", "StdMulFnc"}};
  std::string model;
  // Each text names its policy and its section, so a file that got another's content can be
  // recognized: P7.Prj must hold "P7 PrjMulFnc32".
  for (const auto& [ending, section] : files) model += concat('*', section, "*\n@Modulo@ ", section, '\n');
  put_file("gen.mdl", model);
  // One file exists beforehand, so replacing is tried along with creating.
  put_file("dll/P0.Clw", "viejo");
  // One transaction for the 300 rows spares a commit for each. It must be committed before the
  // hosts start, or they would not see the policies.
  Transaction transaction;
  run_sql("INSERT INTO VSY (MDLGEN) VALUES ('gen')");
  for (int policy = 0; policy < policies; ++policy) {
    Plt::table.add({.politica = concat('P', policy), .tipo = "Politica", .instruccion = "  CODE"});
  }
  transaction.commit();

  // The pause comes between two answers, when the run has been started but not yet let through.
  // Waiting for both hosts there makes their writing overlap.
  const char* const script = "call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\npress Aceptar\nanswer ok\npause\nanswer continue";
  OtherHost first(scratch_.database_url(), script);
  OtherHost second(scratch_.database_url(), script);
  first.play_to_pause();
  second.play_to_pause();
  // The second host plays on in another thread, since playing the first to its end blocks this
  // one.
  auto meanwhile = std::async(std::launch::async, &OtherHost::play_to_end, &second);
  const std::string told = first.play_to_end();
  EXPECT_THAT(told + meanwhile.get(), Not(AnyOf(HasSubstr("RRU.TXT"), HasSubstr("failed"))));

  for (int policy = 0; policy < policies; ++policy) {
    for (const auto& [ending, section] : files) {
      ASSERT_EQ(text_of(concat("dll/P", policy, ending)), concat('P', policy, ' ', section, '\n'));
    }
  }
  EXPECT_THAT(list_folder("dll/*.tmp"), IsEmpty());
}

// The test holds the turn and the claim of a run over one program, as a host in mid-run would, and then the turn of a
// run over all.
TEST_F(TwoHosts, GenerateOnlyProgramsThatNoOtherRunIsWriting) {
  std::string model;
  for (const char* section : {"SUBMODULO", "PrgMulFnc", "PrjMulFnc32", "ExpMulFnc32", "StdMulFnc"})
    model += concat('*', section, "*\n@Modulo@\n");
  put_file("gen.mdl", model);
  std::filesystem::create_directory("dll");
  run_sql("INSERT INTO VSY (MDLGEN) VALUES ('gen')");
  for (const char* policy : {"A", "B", "ÑANDU"})
    Plt::table.add({.politica = policy, .tipo = "Politica", .instruccion = "  CODE"});
  // Plays a run over the policies between two names, both included, and gives its transcript.
  const auto generate = [this](std::string_view from, std::string_view to) {
    return OtherHost(scratch_.database_url(), concat("call VAsk:WdwPry\ntype ?Glo:PltIni ", from, "\ntype ?Glo:PltFnl ",
                                                     to, "\npress Aceptar\nanswer ok\nanswer continue"))
        .play_to_end();
  };
  const std::string all = "call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\npress Aceptar\nanswer ok\nanswer continue";
  const std::string_view busy = "«Generación de políticas» ya está en curso en otra sesión";
  {
    // Held as a run over part of the policies holds it. Others of its kind may join, so only the
    // claims decide between them.
    const auto some = take_turn("Generación de políticas", Connection::Holding::shared);
    const ClaimedRange claim = claim_range("Generación de ", "B", "B");
    // By its bytes Ñ would come after Z and outside this range. The claim must follow the Spanish
    // order, or a run over ÑANDU would slip past it.
    const ClaimedRange as_listed = claim_range("Generación de ", "N", "O");  // Ñ between them, as the list shows it
    ASSERT_TRUE(some);
    // Covers A, which is generated below. The claim of a session that no longer lives must not
    // block that run, and must be gone after it.
    run_sql("INSERT INTO PLTGEN (SESION, PRIMERA, ULTIMA) VALUES (7, 'A', 'B')");  // of a host that died
    // Asked through std::async, because a thread's own turns don't count as running elsewhere.
    EXPECT_THAT(std::async(processes_running_elsewhere).get(), ElementsAre("Generación de políticas"));
    EXPECT_THAT(generate("A", "A"), Not(AnyOf(HasSubstr("RRU.TXT"), HasSubstr("ya está en curso"))));
    EXPECT_EQ(text_of("dll/A.Clw"), "A\n");
    EXPECT_EQ(query("SELECT COUNT(*) FROM PLTGEN WHERE SESION = 7"), "0");
    // The range A to B overlaps the claim only in B, and the refusal names that program.
    EXPECT_THAT(generate("A", "B"), HasSubstr("«Generación de B» ya está en curso en otra sesión"));
    EXPECT_THAT(generate("ÑANDU", "ÑANDU"), HasSubstr("«Generación de ÑANDU» ya está en curso en otra sesión"));
    // A run over all can't start while anyone shares the turn, whatever the range claimed.
    EXPECT_THAT(OtherHost(scratch_.database_url(), all).play_to_end(), HasSubstr(busy));
    EXPECT_EQ(text_of("dll/B.Clw"), "<missing>");
  }
  // Taken without sharing, as a run over all does. B is no longer claimed, so the refusal can only
  // come from the turn.
  const auto every = take_turn("Generación de políticas");
  ASSERT_TRUE(every);
  EXPECT_THAT(generate("B", "B"), HasSubstr(busy));
  EXPECT_EQ(text_of("dll/B.Clw"), "<missing>");
}

// Neither finds generated rows, and each would write all of its own.
TEST_F(TwoHosts, ScanTheSourcesForTheFirstTimeAndTheRowsAreOneRunsOnly) {
  constexpr int modules = 200;
  constexpr int calls = 5;
  for (int module = 0; module < modules; ++module) {
    std::string code = concat(" MEMBER('a.clw')\nP", module, " PROCEDURE\n  CODE\n");
    // Every call reads a variable of its own, V0_0 to V199_4, so 1,000 names are expected.
    for (int call = 0; call < calls; ++call) code += concat("  x = LeerVsv('V", module, '_', call, "')\n  IF x = 1.\n");
    put_file(concat("src/m", module, ".clw"), code);
  }
  // An old row makes the scan ask before it replaces. The question is where the first host can be
  // held.
  run_sql("INSERT INTO WRK (CNS, NOMBRE, TIPO) VALUES ('1', 'Vieja', 'VariablesDatos')");  // so the scan asks
  const std::string scan =
      "call vask:GenVar\ntype ?LOC:TIPOWRK Variables\npress Generar\ntype ?GLO:MDLS src\\*.clw\n"
      "press Todos\n";
  const auto rows = [] { return query("SELECT TIPO, COUNT(*), COUNT(DISTINCT NOMBRE) FROM WRK GROUP BY TIPO"); };
  // The count equals the count of different names only when no row is doubled. The old row must be
  // gone as well, or VariablesDatos would have 1,001.
  const std::string one_run = concat("Variables|", modules * calls, '|', modules * calls, "\nVariablesDatos|",
                                     modules * calls, '|', modules * calls);

  // The question comes after the turn is taken, so the paused host already keeps others out.
  OtherHost first(scratch_.database_url(), scan + "pause\nanswer ok");
  ASSERT_THAT(first.play_to_pause(), HasSubstr("Existen datos de Variables Generadas"));
  // Refused although its script has the answer ready: the turn is asked for before the question.
  EXPECT_THAT(OtherHost(scratch_.database_url(), scan + "answer ok").play_to_end(),
              HasSubstr("«Generación de Variables/Procedimientos» ya está en curso en otra sesión"));
  EXPECT_THAT(first.play_to_end(), Not(HasSubstr("failed")));
  EXPECT_EQ(rows(), one_run);
}

// One host holds the turn in mid-run; a second is refused, and changes nothing. Once the first dies, nobody waits.
struct LongProcess {
  // Becomes the name of the case in the test's output.
  const char* name;
  // Null when the sample workspace already has the rows that make the process ask.
  const char* setup;   // SQL
  const char* script;  // asks a question inside the run, where the first host pauses
  const char* told;    // the process, as the refusal names it
  // Must give the same after a second run. Most count the rows and the different names together,
  // so that doubled rows show.
  const char* query;   // one run's result
};

// Several of these share one turn, «Generación de Variables/Procedimientos», so any of them keeps
// the others out too.
const LongProcess long_processes[] = {
    {.name = "Conversion",
     .setup = "INSERT INTO WRK (CNS, NOMBRE, TIPO, ATRIBUTO) VALUES ('CV', 'viejo.doc', 'ConversionDoc', '.\\Doctos')",
     .script = "call Quor:WinConversion ConversionDoc\npress Todos",
     .told = "Conversion de Documentos",
     .query = "SELECT NOMBRE FROM WRK WHERE TIPO = 'ConversionDoc' ORDER BY NOMBRE"},
    {.name = "DictionaryImport",
     .script = "call vask:Genarch\ntype ?InputFileName nomina.txd\npress Generar",
     .told = "Generación de Archivos",
     .query = "SELECT (SELECT COUNT(*) FROM VRF), (SELECT COUNT(*) FROM VRH), (SELECT COUNT(*) FROM VRK)"},
    {.name = "FunctionImport",
     .script = "call vask:GenFun\ntype ?InputFileName WOPA.TXA\npress Generar",
     .told = "Generación de Funciones",
     .query = "SELECT COUNT(*), COUNT(DISTINCT NOMBRE_F) FROM FRF"},
    {.name = "KeywordImport",
     .script = "call Zeb:WinMnuCatloga\npress Registro de Conectores\nchoose Palabras Claves\npress Importacion\n"
               "press Importar",
     .told = "Importacion de PalabraClave",
     .query = "SELECT COUNT(*), COUNT(DISTINCT PALABRA) FROM DKCT"},
    {.name = "DocumentVariables",
     .script = "call vask:GenVar\ntype ?LOC:TIPOWRK Documento\ntype ?InputFileName fuentes\\RELACION.TXA\n"
               "press Generar",
     .told = "Generación de Variables/Procedimientos",
     .query = "SELECT COUNT(*), COUNT(DISTINCT NOMBRE) FROM WRK WHERE TIPO = 'Documento'"},
    {.name = "ProcedureScan",
     .script = "call vask:GenVar\ntype ?LOC:TIPOWRK Procedimientos\npress Generar\ntype ?GLO:MDLS .\\fuentes\n"
               "press Todos",
     .told = "Generación de Variables/Procedimientos",
     .query = "SELECT COUNT(*), COUNT(DISTINCT NOMBRE) FROM WRK WHERE TIPO = 'Procedimientos'"},
    {.name = "HelpFiles",
     .setup = "INSERT INTO WRK (CNS, NOMBRE, TIPO, ATRIBUTO) VALUES ('1', 'vieja', 'Ayudas', ''), "
              "('P1', 'A:REGLAS', 'Procedimientos', 'REGLAMENTO')",
     .script = "call vask:GenVar\ntype ?LOC:TIPOWRK Ayudas\npress Generar\ntype ?GLO:MDLS Doctos\npress Todos",
     .told = "Generación de Variables/Procedimientos",
     .query = "SELECT COUNT(*), COUNT(DISTINCT NOMBRE) FROM WRK WHERE TIPO = 'Ayudas'"},
    {.name = "ProcedureCatalogue",
     .setup = "INSERT INTO APR (PROCEDIMIENTO) VALUES ('viejo')",
     .script = "call vask:config\npress Generación de Procedimientos\ntype ?loc:pathdll fuentes\npress Generar",
     .told = "Generacion de Procedimientos",
     .query = "SELECT COUNT(*) FROM APR"},
};

class LongProcesses : public Workspace, public testing::WithParamInterface<LongProcess> {};

// Plays the process four times: to its question and then to the end, refused meanwhile, to a death
// at the question, and once more in full.
TEST_P(LongProcesses, RunOnOneHostAtATime) {
  const LongProcess& process = GetParam();
  load_sample();
  if (process.setup != nullptr) run_sql(process.setup);
  const std::string refused = concat("«", process.told, "» ya está en curso en otra sesión");
  // The script ends at its question. "pause" holds the host there, while an empty text lets it go
  // straight to the answer.
  const auto run = [&](std::string_view after_question) {
    return OtherHost(scratch_.database_url(), concat(process.script, '\n', after_question, "\nanswer ok"));
  };

  OtherHost first = run("pause");
  ASSERT_THAT(first.play_to_pause(), Not(HasSubstr("failed")));
  // The test's connection sees the turn of the other process under the same name that the refusal
  // uses.
  EXPECT_THAT(processes_running_elsewhere(), ElementsAre(process.told));
  EXPECT_THAT(run("").play_to_end(), HasSubstr(refused));
  EXPECT_THAT(first.play_to_end(), Not(HasSubstr("failed")));
  // Taken after one complete run, as the measure for the run that follows a death.
  const std::string once = query(process.query);

  {
    // Leaving the block ends this host while its question is still open, so it neither finishes
    // nor gives the turn back by itself.
    OtherHost dying = run("pause");
    ASSERT_THAT(dying.play_to_pause(), Not(HasSubstr("failed")));
  }
  const std::string again = run("").play_to_end();
  // The turn of the dead host must be free at once, and the new run must replace the rows, not add
  // to them.
  EXPECT_THAT(again, Not(AnyOf(HasSubstr(refused), HasSubstr("failed"))));
  EXPECT_EQ(query(process.query), once);
}

void PrintTo(const LongProcess& process, std::ostream* out) { *out << process.name; }
INSTANTIATE_TEST_SUITE_P(TwoHosts, LongProcesses, testing::ValuesIn(long_processes));

// These ask nothing in mid-run, so the test itself holds the turn, as a host in mid-run would.
struct SilentProcess {
  const char* name;
  const char* script;
  const char* told;
  const char* query;  // what the run writes, or else
  // Null when the query is to be used. Exactly one of the two is set, since result() takes the
  // file whenever there is one.
  const char* file;
};

// Each result must differ before and after a run in the workspace that the test prepares, or the
// last check there fails.
const SilentProcess silent_processes[] = {
    {.name = "ModelRebuilding",
     .script = "call Quor:GenMdls\ntype ?loc:pathdll src\npress Aceptar",
     .told = "Reconstruir Modelos",
     .query = "SELECT COUNT(*) FROM PLT WHERE POLITICA = 'LIQUIDAC'"},
    {.name = "IncludeFiles", .script = "call VASK:GENINC", .told = "Generar Includes", .file = "inc/EMP.Inc"},
    {.name = "ProcedureInventory",
     .script = "call Quor:GenAPR Procedimientos|fuentes||0|0|0",
     .told = "Generación de Variables/Procedimientos",
     .query = "SELECT COUNT(*) FROM WRK WHERE TIPO = 'Procedimientos'"},
};

class SilentProcesses : public Workspace, public testing::WithParamInterface<SilentProcess> {
 protected:
  // Read before, during and after the held turn, so a write by the refused run shows.
  std::string result() const { return GetParam().file != nullptr ? text_of(GetParam().file) : query(GetParam().query); }
};

TEST_P(SilentProcesses, AreRefusedWhileAnotherRunHoldsTheTurn) {
  const SilentProcess& process = GetParam();
  load_sample();
  // A source for the rebuilding of models. Its query looks for the procedure under LIQUIDAC, the
  // first eight letters in upper case.
  put_file("src/a.clw", "   member('X.Clw')\nLiquidacion procedure\n");
  std::filesystem::create_directory("inc");
  // Points the include files at the new folder. The old row is deleted first, so that only one
  // value is there to be read.
  run_sql("DELETE FROM VSV WHERE IDVARIABLE = 'PthFilInc'");
  run_sql("INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('PthFilInc', 'inc\\')");
  // The inventory's count starts at zero, so that its run is sure to change it.
  run_sql("DELETE FROM WRK WHERE TIPO = 'Procedimientos'");
  const std::string before = result();
  const std::string refused = concat("«", process.told, "» ya está en curso en otra sesión");
  {
    const auto turn = take_turn(process.told);
    ASSERT_TRUE(turn);
    // The list leaves out what the asking thread holds itself. The next line asks through
    // std::async and does find it.
    EXPECT_THAT(processes_running_elsewhere(), IsEmpty());
    EXPECT_THAT(std::async(processes_running_elsewhere).get(), ElementsAre(process.told));
    EXPECT_THAT(OtherHost(scratch_.database_url(), process.script).play_to_end(), HasSubstr(refused));
    EXPECT_EQ(result(), before);
  }
  // The same script, with the turn given back. That it now changes the result shows that the
  // refusal alone had stopped it.
  EXPECT_THAT(OtherHost(scratch_.database_url(), process.script).play_to_end(),
              Not(AnyOf(HasSubstr(refused), HasSubstr("failed"))));
  EXPECT_NE(result(), before);
}

void PrintTo(const SilentProcess& process, std::ostream* out) { *out << process.name; }
INSTANTIATE_TEST_SUITE_P(TwoHosts, SilentProcesses, testing::ValuesIn(silent_processes));

// A save kept waiting while a long process of another session holds the database is told which process that is.
using BusyDatabase = Workspace;

TEST_F(BusyDatabase, ASaveThatWaitsOnAnotherSessionsProcessNamesIt) {
  load_sample();
  const auto turn = take_turn("Generación de Archivos");
  ASSERT_TRUE(turn);
  // The open transaction holds the database as an import in progress would. It is not committed,
  // so the deletion is undone when the test ends.
  Transaction import;
  run_sql("DELETE FROM VRH WHERE ARCHIVO = 'EMP'");
  // This host can't write while the transaction is open. It gives up waiting, and its message must
  // name the process from the turn, which says who is busy.
  const std::string told = OtherHost(scratch_.database_url(),
                                     "call vask:BrwVRF\nrow ?VRF EMP\npress ?Change:3\ntype ?VRF:DESCRIPCION Mía\n"
                                     "press Aceptar")
                               .play_to_end();
  EXPECT_THAT(told, HasSubstr("«Generación de Archivos» está en curso en otra sesión: espere a que termine y vuelva a "
                              "intentarlo"));
}

// In the sample workspace one user edits, another saves meanwhile, and then the first accepts.
struct Clash {
  const char* name;
  const char* first_edits;
  const char* second_saves;
  const char* first_accepts;
  const char* told;   // part of what the first is told
  const char* typed;  // part of what his window still shows
  const char* query;
  const char* stored;  // what the query gives in the end: the second's work
};

// Shared by the cases that need the file gone, whether its own row or a row that depends on it is
// being edited.
constexpr const char* delete_emp = "call vask:BrwVRF\nrow ?VRF EMP\npress ?Delete:3\nanswer yes";

// Two kinds of clash. Either both edited the same record, or the first adds a row to a parent that
// is gone, where a renamed policy counts as gone too. In the case of the infotype the two change
// different rows, a priority and an argument, and still clash because its rows are saved as one
// group. In the case of the right the first clears A_BOR and the second A_MOD; the end result 0|1
// holds only the second's change.
const Clash clashes[] = {
    {.name = "OneRow",
     .first_edits = "call vask:BrwVRF\nrow ?VRF EMP\npress ?Change:3\ntype ?VRF:DESCRIPCION Mía",
     .second_saves = "call vask:BrwVRF\nrow ?VRF EMP\npress ?Change:3\ntype ?VRF:DESCRIPCION Suya\npress Aceptar",
     .first_accepts = "press Aceptar",
     .told = "Otro usuario cambió el registro",
     .typed = "Mía",
     .query = "SELECT DESCRIPCION FROM VRF WHERE ARCHIVO = 'EMP'",
     .stored = "Suya"},
    {.name = "RuleOfAnInfotype",
     .first_edits = "call vask:BrwPLT\nrow ?Browse:1 MULTI\nrow ?List RELOJ_000001\npress ?Change\npress ?Button5\n"
                    "type ?LOC:PRIORIDAD 5\npress Aceptar",
     .second_saves = "call vask:BrwPLT\nrow ?Browse:1 MULTI\nrow ?List RELOJ_000001\npress ?Change\npress ?Button5\n"
                     "row ?QVRHI CerosI\npress Registrar Campos\ntype ?LOC:ENTRYARG1 9\npress Aceptar\npress Aceptar\n"
                     "press Aceptar",
     .first_accepts = "press Aceptar",
     .told = "Otro usuario cambió el registro",
     .typed = "RELOJ_000001%005%",
     .query = "SELECT REGLA FROM PLX WHERE POLITICA = 'MULTI' AND CAMPO_REL = 'HORAS'",
     .stored = "CerosI(9)"},
    {.name = "FieldOfADeletedPolicy",
     .first_edits = "call vask:BrwPLT\nrow ?Browse:1 MULTI\npress ?Insert\ntype ?PLX:NOM_CAMPO Mío",
     .second_saves = "call vask:BrwPLT\nrow ?Browse:1 MULTI\npress ?Delete:3\nanswer yes",
     .first_accepts = "press Aceptar",
     .told = "Ya no existe la política MULTI",
     .typed = "Mío",
     .query = "SELECT COUNT(*) FROM PLX WHERE POLITICA = 'MULTI'",
     .stored = "0"},
    {.name = "ModuleOfARenamedPolicy",
     .first_edits =
         "call vask:BrwPLT\nrow ?Browse:1 PRIMA\npress Incluir Modulos\npress ?Insert:3\ntype ?PLM:MODULO_ Mío",
     .second_saves = "call vask:BrwPLT\nrow ?Browse:1 PRIMA\npress ?Change:3\ntype ?PLT:POLITICA OTRA\npress Aceptar",
     .first_accepts = "press Aceptar",
     .told = "Ya no existe la política PRIMA",
     .typed = "Mío",
     .query = "SELECT COUNT(*) FROM PLM WHERE POLITICA = 'PRIMA'",
     .stored = "0"},
    {.name = "KeyOfADeletedFile",
     .first_edits = "call vask:BrwVRF\nrow ?VRF EMP\npress ?Insert\ntype ?VRK:LLAVE_K Mía",
     .second_saves = delete_emp,
     .first_accepts = "press Aceptar",
     .told = "Ya no existe el archivo EMP",
     .typed = "Mía",
     .query = "SELECT COUNT(*) FROM VRK WHERE ARCHIVO = 'EMP'",
     .stored = "0"},
    {.name = "FieldOfADeletedFile",
     .first_edits = "call vask:BrwVRF\nrow ?VRF EMP\npress ?Insert:2\ntype ?VRH:NOMBRE_C Mío",
     .second_saves = delete_emp,
     .first_accepts = "press Aceptar",
     .told = "Ya no existe el archivo EMP",
     .typed = "Mío",
     .query = "SELECT COUNT(*) FROM VRH WHERE ARCHIVO = 'EMP'",
     .stored = "0"},
    {.name = "TagOfADeletedSource",
     .first_edits = "sql INSERT INTO DKFT (FUENTE) VALUES ('Actas')\n"
                    "call Quor:BrwDKFT\nrow ?DKFT Actas\npress ?Insert\ntype ?DKTG:TAG Mío",
     .second_saves = "call Quor:BrwDKFT\nrow ?DKFT Actas\npress ?Delete:3\nanswer yes",
     .first_accepts = "press Aceptar",
     .told = "Ya no existe la fuente Actas",
     .typed = "Mío",
     .query = "SELECT COUNT(*) FROM DKTG WHERE FUENTE = 'Actas'",
     .stored = "0"},
    {.name = "WithdrawnRight",
     .first_edits = "sql INSERT INTO QYVPRC VALUES ('ana', 'NOMINA', 'vask:BrwFRF', 1, 1, 1, 1, 0)\n"
                    "call vask:BrwFRF\nkey alt+f12\nanswer yes\ntype ?LOC:USUARIO ana\ntype ?LOC:A_BOR 0",
     .second_saves = "call vask:BrwFRF\nkey alt+f12\nanswer yes\ntype ?LOC:USUARIO ana\ntype ?LOC:A_MOD 0\n"
                     "press Aceptar",
     .first_accepts = "press Aceptar",
     .told = "Otro usuario cambió el registro",
     .typed = "\"Borrar\" = 0",
     .query = "SELECT A_MOD, A_BOR FROM QYVPRC WHERE USUARIO = 'ana'",
     .stored = "0|1"},
};

class Clashes : public Workspace, public testing::WithParamInterface<Clash> {};

// The order is what matters: the first host has read its data before the second saves, and accepts
// only afterwards.
TEST_P(Clashes, TheLaterUserIsToldAndKeepsWhatHeTyped) {
  const Clash& clash = GetParam();
  load_sample();
  // The first pause keeps the edit open during the other's save, the second leaves the form as the
  // refusal left it. `show` then prints what is still typed there.
  OtherHost first(scratch_.database_url(),
                  concat(clash.first_edits, "\npause\n", clash.first_accepts, "\npause\nshow"));
  ASSERT_THAT(first.play_to_pause(), Not(HasSubstr("failed")));
  // Must succeed, or the first would have nothing to clash with.
  ASSERT_THAT(OtherHost(scratch_.database_url(), clash.second_saves).play_to_end(), Not(HasSubstr("failed")));
  EXPECT_THAT(first.play_to_pause(), HasSubstr(clash.told));
  EXPECT_THAT(first.play_to_end(), HasSubstr(clash.typed));
  // The refused save must have written nothing, not even the columns that the other user left
  // alone.
  EXPECT_EQ(query(clash.query), clash.stored);
}

void PrintTo(const Clash& clash, std::ostream* out) { *out << clash.name; }

// Both change the same column: the later is asked before his value replaces the other's.
struct SameColumn {
  const char* name;
  // Played by both hosts, so it must end in a space, right before the value.
  const char* edit;   // followed by the value
  const char* asked;  // part of the question
  const char* query;
};

const SameColumn same_columns[] = {
    {.name = "Program",
     .edit = "call vask:BrwPLT\nrow ?Browse:1 PRIMA\npress ?Button11\ntype ?PLT:INSTRUCCION ",
     .asked = "message Confirme: Otro usuario también cambió|Instrucciones: Suyo|¿Lo reemplaza con lo suyo?",
     .query = "SELECT INSTRUCCION FROM PLT WHERE POLITICA = 'PRIMA'"},
    {.name = "GroupOfAUser",
     .edit = "sql INSERT INTO QYVUSR VALUES ('ana', 'ADM', 0)\ncall vask:BrwFRF\nkey alt+f12\nanswer yes\n"
             "type ?LOC:USUARIO ana\ntype ?LOC:GRUPOUSUARIO ",
     .asked = "message Confirme: Otro usuario también cambió|ana|¿Lo reemplaza con lo suyo?",
     .query = "SELECT GRUPO FROM QYVUSR WHERE USUARIO = 'ana'"},
};

class SameColumns : public Workspace, public testing::WithParamInterface<SameColumn> {};

// Runs through both answers in one form: "no" keeps the other's value and the form open, and the
// next accept asks again.
TEST_P(SameColumns, ReplaceAnotherUsersValueOnlyWhenAsked) {
  const SameColumn& clash = GetParam();
  load_sample();
  // The first accept only tells of the change, and the second asks. After "no" and the pause, a
  // single accept brings the question back.
  OtherHost first(scratch_.database_url(), concat(clash.edit,
                                                  "Mío\npause\npress Aceptar\npress Aceptar\nanswer no\n"
                                                  "pause\npress Aceptar\nanswer yes"));
  ASSERT_THAT(first.play_to_pause(), Not(HasSubstr("failed")));
  // The first host has already inserted the user ana, so the second must not do it again. The
  // other case has no such line and stays as it is.
  const std::string theirs = replace_all(clash.edit, "sql INSERT INTO QYVUSR VALUES ('ana', 'ADM', 0)\n", "");
  ASSERT_THAT(OtherHost(scratch_.database_url(), concat(theirs, "Suyo\npress Aceptar")).play_to_end(),
              Not(HasSubstr("failed")));
  EXPECT_THAT(first.play_to_pause(), AllOf(HasSubstr("Otro usuario cambió el registro"), HasSubstr(clash.asked)));
  // Read after "no": the other user's value is untouched.
  EXPECT_EQ(query(clash.query), "Suyo");
  EXPECT_THAT(first.play_to_end(), HasSubstr(clash.asked));
  EXPECT_EQ(query(clash.query), "Mío");
}

void PrintTo(const SameColumn& clash, std::ostream* out) { *out << clash.name; }
INSTANTIATE_TEST_SUITE_P(TwoHosts, SameColumns, testing::ValuesIn(same_columns));

INSTANTIATE_TEST_SUITE_P(TwoHosts, Clashes, testing::ValuesIn(clashes));

// Another host rewrote the group of an infotype meanwhile: the user's group replaces it whole once he says so.
TEST_F(Workspace, AnInfotypeGroupThatAnotherRewroteIsReplacedWhenAsked) {
  load_sample();
  // Both hosts open the same rule, and the text ends in a line break so that each can go on with
  // its own steps.
  const std::string open_rule =
      "call vask:BrwPLT\nrow ?Browse:1 MULTI\nrow ?List RELOJ_000001\npress ?Change\npress ?Button5\n";
  OtherHost first(scratch_.database_url(), open_rule +
                                               "type ?LOC:PRIORIDAD 5\npress Aceptar\npause\npress Aceptar\n"
                                               "press Aceptar\nanswer no\npause\npress Aceptar\nanswer yes");
  ASSERT_THAT(first.play_to_pause(), Not(HasSubstr("failed")));
  ASSERT_THAT(OtherHost(scratch_.database_url(),
                        open_rule + "row ?QVRHI CerosI\npress Registrar Campos\ntype ?LOC:ENTRYARG1 9\npress Aceptar\n"
                                    "press Aceptar\npress Aceptar")
                  .play_to_end(),
              Not(HasSubstr("failed")));
  // The two rows of the group: the record type, which the first changes, and a field whose
  // argument the second changes.
  const char* const group = "SELECT NOM_CAMPO, REGLA FROM PLX WHERE POLITICA = 'MULTI' AND CNS IN (1, 21) ORDER BY CNS";
  // The second's result, with his argument 9. The name of the first row has no priority yet.
  const std::string theirs = "RELOJ_000001|LLAVE(CEDULA_000001,TURNO_000001,DIA_000001)\nTIEMPO_000001|CerosI(9)";
  EXPECT_THAT(
      first.play_to_pause(),
      AllOf(HasSubstr("Otro usuario cambió el registro"),
            HasSubstr("Otro usuario también cambió|Tipo de Registro: RELOJ(006,002)%HE|¿Lo reemplaza con lo suyo?")));
  // After "no" the group is still as the second left it.
  EXPECT_EQ(query(group), theirs);
  EXPECT_THAT(first.play_to_end(), Not(HasSubstr("No se pudo grabar")));
  // The priority 5 is stored as %005% in the name. The argument is 2 again, as the first had read
  // it: the group goes in whole, so the 9 is lost even though the first never touched it.
  EXPECT_EQ(query(group), "RELOJ_000001%005%|LLAVE(CEDULA_000001,TURNO_000001,DIA_000001)\nTIEMPO_000001|CerosI(2)");
}

// Another user deleted or changed the row meanwhile: the form says which, and what its next "Aceptar" does.
struct StaleRow {
  const char* name;
  const char* edit;
  const char* second_saves;
  const char* told;
  const char* query;
  const char* stored;  // after the second "Aceptar"
};

// A deleted row is written anew from what the form holds. A changed row keeps the other's columns,
// so Mía in DESCRIPCION and Suya in PROPIEDAD read together as "MíaSuya".
const StaleRow stale_rows[] = {
    {.name = "DeletedFile",
     .edit = "call vask:BrwVRF\nrow ?VRF EMP\npress ?Change:3\ntype ?VRF:DESCRIPCION Mía",
     .second_saves = delete_emp,
     .told = "Otro usuario borró el registro",
     .query = "SELECT DESCRIPCION FROM VRF WHERE ARCHIVO = 'EMP'",
     .stored = "Mía"},
    {.name = "DeletedPolicy",
     .edit = "call vask:BrwPLT\nrow ?Browse:1 PRIMA\npress ?Change:3\ntype ?PLT:DESCRIPCION Mía",
     .second_saves = "call vask:BrwPLT\nrow ?Browse:1 PRIMA\npress ?Delete:3\nanswer yes",
     .told = "Otro usuario borró el registro",
     .query = "SELECT DESCRIPCION FROM PLT WHERE POLITICA = 'PRIMA'",
     .stored = "Mía"},
    {.name = "ChangedFile",
     .edit = "call vask:BrwVRF\nrow ?VRF EMP\npress ?Change:3\ntype ?VRF:DESCRIPCION Mía",
     .second_saves = "sql UPDATE VRF SET PROPIEDAD = 'Suya' WHERE ARCHIVO = 'EMP'",
     .told = "Otro usuario cambió el registro",
     .query = "SELECT DESCRIPCION || PROPIEDAD FROM VRF WHERE ARCHIVO = 'EMP'",
     .stored = "MíaSuya"},
};

class StaleRows : public Workspace, public testing::WithParamInterface<StaleRow> {};

// The first accept must only tell, since the user couldn't know of the change. The second is taken
// as his consent.
TEST_P(StaleRows, TheFormSaysWhatHappenedAndItsNextAcceptSaves) {
  const StaleRow& clash = GetParam();
  load_sample();
  OtherHost first(scratch_.database_url(), concat(clash.edit, "\npause\npress Aceptar\npause\npress Aceptar"));
  ASSERT_THAT(first.play_to_pause(), Not(HasSubstr("failed")));
  ASSERT_THAT(OtherHost(scratch_.database_url(), clash.second_saves).play_to_end(), Not(HasSubstr("failed")));
  // The message must name "Aceptar", because pressing it again is what saves.
  EXPECT_THAT(first.play_to_pause(), AllOf(HasSubstr(clash.told), HasSubstr("Aceptar")));
  EXPECT_THAT(first.play_to_end(), Not(HasSubstr("No se pudo")));
  EXPECT_EQ(query(clash.query), clash.stored);
}

void PrintTo(const StaleRow& clash, std::ostream* out) { *out << clash.name; }
INSTANTIATE_TEST_SUITE_P(TwoHosts, StaleRows, testing::ValuesIn(stale_rows));

}  // namespace
}  // namespace quor
