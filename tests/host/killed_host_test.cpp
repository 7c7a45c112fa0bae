// The host is killed ever later in a job, until it gets to finish.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/suite/tables/policies.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::AnyOf;

// Two ways to interrupt a job: after a length of time, which is quick but hits by chance, and at a
// counted operation, which tries each one in turn.
class KilledHost : public Workspace {
 protected:
  void keep_killing(std::string_view script, const std::function<void()>& check) const {
    put_file(".script", script);
    const Program host{
        .arguments = {QUOR_BUILD_DIR "/quor-host", "--db", scratch_.database_url(), "--script", ".script"}};
    std::optional<int> status;
    // Each life is a third longer than the last: 10, 13, 17, 22, 29 milliseconds and so on. A
    // killed run gives no status, so the loop ends with the first that finishes.
    for (std::chrono::milliseconds life{10}; !status; life += life / 3) {
      status = run_program(host, life);
      // Also checked after the run that finishes. All runs work on the same database, so each
      // starts from what the killed ones left.
      check();
    }
    EXPECT_EQ(status, 0);
  }

  // In a process of its own. False when the script ends before its Nth operation on the disk or the database.
  bool dies_at_operation(int nth, std::string_view script) {
    disconnect_thread();  // a connection can't be shared with a child
    const pid_t child = ::fork();
    if (child == 0) {
      // Made only in the child, so the test's own operations are neither counted nor struck. The
      // guard must exist before the script starts.
      const Fault fault(nth, connector_for(scratch_.database_url()), Fault::death);
      play(script);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A death by signal is the fault; a normal exit means that the script had fewer than N
    // operations.
    return WIFSIGNALED(status);
  }
};

TEST_F(KilledHost, LeavesTheOldDictionaryOrTheNew) {
  std::string text;
  // 200 files of 50 fields each make the 10,000 fields counted below.
  for (int file = 0; file < 200; ++file) {
    text += concat('T', file, " FILE,DRIVER('ODBC'),PRE(T)\n");
    for (int field = 0; field < 50; ++field) text += concat('C', field, " LONG\n");
    text += " END\n";
  }
  put_file("big.txd", text);
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('VIEJO')");
  run_sql("INSERT INTO VRH (ARCHIVO) VALUES ('VIEJO')");

  const auto counts = [] { return query("SELECT (SELECT COUNT(*) FROM VRF), (SELECT COUNT(*) FROM VRH)"); };
  // Only whole dictionaries are allowed. A count between the two would mean that the old rows
  // went, or the new ones came, in more than one transaction.
  keep_killing("call vask:Genarch\ntype ?InputFileName big.txd\npress Generar\nanswer ok",
               [&] { EXPECT_THAT(counts(), AnyOf("1|1", "200|10000")); });
  EXPECT_EQ(counts(), "200|10000");
}

TEST_F(KilledHost, LeavesEachGeneratedFileOldOrNew) {
  run_sql("INSERT INTO VSY (MDLGEN) VALUES ('gen')");
  put_file("gen.mdl", "*SUBMODULO*\n@INSTRUCCION@\n*PrgMulFnc*\nprograma\n*PrjMulFnc32*\n*ExpMulFnc32*\n*StdMulFnc*\n");
  Plt::table.add({.politica = "P", .tipo = "Politica", .instruccion = "  CODE\r\n  Nuevo"});

  const std::string generate = "call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\npress Aceptar\nanswer ok\nanswer continue";
  // A new file may be written under its own name; one left unfinished shows so, and the next run replaces it.
  const auto unfinished = [](const char* name) {
    // The sticky bit is the mark of a file whose writing hasn't ended.
    return (std::filesystem::status(name).permissions() & std::filesystem::perms::sticky_bit) !=
           std::filesystem::perms::none;
  };
  int left_unfinished = 0;
  // Moves the death one operation further each time, until the script outlives the count.
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    // Every round starts from the same files. P001.clw exists and has a backup, so it is replaced;
    // P.Clw is missing, so it is created.
    put_file("dll/P001.clw", "viejo\r\n");
    put_file("dll/P001.clw.bak", "anterior\r\n");
    remove_file("dll/P.Clw");
    if (!dies_at_operation(nth, generate)) break;
    // File and backup together allow three moments: nothing done yet, the backup made, and the
    // file replaced. The old text is in one of the two at each of them.
    EXPECT_THAT(text_of("dll/P001.clw") + text_of("dll/P001.clw.bak"),
                AnyOf("viejo\nanterior\n", "viejo\nviejo\n", "  CODE\n  Nuevo\nviejo\n"));
    // The deaths of earlier rounds leave temporary files too, so a small number shows that later
    // runs clear them away.
    EXPECT_LE(list_folder("dll/*.tmp").size(), 2);
    if (text_of("dll/P.Clw") == "<missing>" || (text_of("dll/P.Clw") == "programa\n" && !unfinished("dll/P.Clw")))
      continue;
    // Whatever is neither missing nor complete must carry the mark, or the next run could not tell
    // it from a user's file.
    EXPECT_TRUE(unfinished("dll/P.Clw")) << text_of("dll/P.Clw");
    ++left_unfinished;
    play(generate);
    EXPECT_EQ(text_of("dll/P.Clw"), "programa\n");
    EXPECT_FALSE(unfinished("dll/P.Clw"));
    // Half a file is not worth a backup, but the log must mention it.
    EXPECT_FALSE(std::filesystem::exists("dll/P.Clw.bak"));
    EXPECT_THAT(text_of("RRU.TXT"), testing::HasSubstr("dll\\P.Clw quedó a medio escribir"));
  }
  // Guards the test itself: if no death fell inside the writing of P.Clw, the checks above never
  // ran.
  EXPECT_GT(left_unfinished, 0);
  EXPECT_EQ(text_of("dll/P001.clw") + text_of("dll/P.Clw"), "  CODE\n  Nuevo\nprograma\n");
  EXPECT_THAT(list_folder("dll/*.tmp"), testing::IsEmpty());
}

}  // namespace
}  // namespace quor
