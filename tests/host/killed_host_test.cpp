// The host is killed ever later in a job, until it gets to finish.

#include "platform/suite/tables/policies.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::AnyOf;

class KilledHost : public Workspace {
 protected:
  void keep_killing(std::string_view script, const std::function<void()>& check) const {
    put_file(".script", script);
    const Program host{
        .arguments = {QUOR_BUILD_DIR "/quor-host", "--db", scratch_.database_url(), "--script", ".script"}};
    std::optional<int> status;
    for (std::chrono::milliseconds life{10}; !status; life += life / 3) {
      status = run_program(host, life);
      check();
    }
    EXPECT_EQ(status, 0);
  }
};

TEST_F(KilledHost, LeavesTheOldDictionaryOrTheNew) {
  std::string text;
  for (int file = 0; file < 200; ++file) {
    text += concat('T', file, " FILE,DRIVER('ODBC'),PRE(T)\n");
    for (int field = 0; field < 50; ++field) text += concat('C', field, " LONG\n");
    text += " END\n";
  }
  put_file("big.txd", text);
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('VIEJO')");
  run_sql("INSERT INTO VRH (ARCHIVO) VALUES ('VIEJO')");

  const auto counts = [] { return query("SELECT (SELECT COUNT(*) FROM VRF), (SELECT COUNT(*) FROM VRH)"); };
  keep_killing("call vask:Genarch\ntype ?InputFileName big.txd\npress Generar\nanswer ok",
               [&] { EXPECT_THAT(counts(), AnyOf("1|1", "200|10000")); });
  EXPECT_EQ(counts(), "200|10000");
}

TEST_F(KilledHost, LeavesEachGeneratedFileOldOrNew) {
  constexpr int policies = 100;
  const auto module_of = [](int policy) { return concat("dll/P", policy, "001.clw"); };
  run_sql("INSERT INTO VSY (MDLGEN) VALUES ('gen')");
  put_file("gen.mdl", "*SUBMODULO*\n@INSTRUCCION@\n*PrgMulFnc*\n*PrjMulFnc32*\n*ExpMulFnc32*\n*StdMulFnc*\n");
  for (int policy = 0; policy < policies; ++policy) {
    Plt::table.add({.politica = concat('P', policy), .tipo = "Politica", .instruccion = "  CODE\r\n  Nuevo"});
    put_file(module_of(policy), "viejo\r\n");
  }

  keep_killing("call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\npress Aceptar\nanswer ok\nanswer continue", [&] {
    for (int policy = 0; policy < policies; ++policy) {
      EXPECT_THAT(text_of(module_of(policy)), AnyOf("viejo\n", "  CODE\n  Nuevo\n"));
    }
  });
  for (int policy = 0; policy < policies; ++policy) EXPECT_EQ(text_of(module_of(policy)), "  CODE\n  Nuevo\n");
  EXPECT_THAT(list_folder("dll/*.tmp"), testing::IsEmpty());
}

}  // namespace
}  // namespace quor
