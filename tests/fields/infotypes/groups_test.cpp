// What the field form does to an infotype's stored rows.

#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"
#include "platform/ui/request.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

// Two groups of one infotype, whose rows bear the same names, and ordinary rows behind them.
class InfotypeGroups : public Workspace {
 protected:
  InfotypeGroups() {
    run_sql("INSERT INTO VRF (ARCHIVO, INDINFOTIPO) VALUES ('IT', '1'), ('DES', ''), ('OTRO', '')");
    run_sql(R"(INSERT INTO VRK (ARCHIVO, CNS, DESCRIPCION) VALUES
        ('DES', 1, 'KEY(DES:V),DUP'), ('DES', 2, 'KEY(DES:K1, DES:K2),PRIMARY'))");
    run_sql(R"(INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C, POSINI, LONGITUD) VALUES
        ('IT', 1, 'A', 3, 1), ('IT', 2, 'B', 4, 2), ('IT', 3, 'C_D', 6, 3),
        ('DES', 1, 'K1', 0, 0), ('DES', 2, 'K2', 0, 0), ('DES', 3, 'V', 0, 0), ('OTRO', 1, 'X', 0, 0))");
    run_sql(R"(INSERT INTO PLX (CNS, TPREG, NOM_CAMPO, DESCRIPCION, CAMPO_REL, POS_I, REGLA) VALUES
        (10, 'IT(003,001)%1', 'IT_000010%002%', '%Infotipo', '', 0, 'LLAVE(_000010,A_000010)'),
        (15, 'IT(003,001)%1', 'A_000010', '', 'K2', 3, ''),
        (20, 'IT(003,001)%1', 'B_000010', '', 'V', 4, 'TablaGe'),
        (30, 'IT', 'B_000010', '', 'V', 4, 'NvsTaa'),
        (40, '', 'A_000010', '', '', 0, ''))");
    run_sql("UPDATE PLX SET POLITICA = 'P', RELACION = 'Archivo', ARCHIVO_REL = 'DES'");
    plt = {.politica = "P", .tipo = "MultiImportacion"};
  }

  std::string open(Request request, std::string_view script) {
    return play(script, [request] { call_with(request, VASK::WINUPDATE); });
  }

  void change(std::string_view script) {
    plx = Plx::table.select("SELECT * FROM PLX WHERE DESCRIPCION = '%Infotipo'").at(0);
    EXPECT_THAT(open(Request::change, script), Not(HasSubstr("failed at")));
  }

  static std::string rows(std::string_view which = "CNS > 0") {
    return query(
        concat("SELECT CNS, TPREG, NOM_CAMPO, CAMPO_REL, POS_I, REGLA FROM PLX WHERE ", which, " ORDER BY CNS"));
  }

  static constexpr std::string_view accept_again = "press ?Button5\npress Aceptar\npress Aceptar";
  const std::string others_ = "30|IT|B_000010|V|4|NvsTaa\n40||A_000010||0|\n";
  const std::string rewritten_ = others_ +
                                 "45|IT(003,001)%1|IT_000045%002%||0|LLAVE(_000045,A_000045)\n"
                                 "50|IT(003,001)%1|A_000045|K2|3|\n"
                                 "55|IT(003,001)%1|B_000045|V|4|TablaGe";
};

TEST_F(InfotypeGroups, AGroupMovesBehindTheOtherRowsAndKeepsUnknownColumns) {
  run_sql("ALTER TABLE PLX ADD COLUMN AJENA INTEGER");
  run_sql("UPDATE PLX SET AJENA = 7 WHERE CNS = 10");
  for (int time = 0; time < 2; ++time) {
    change(accept_again);
    EXPECT_EQ(rows(), rewritten_);
  }
  EXPECT_EQ(query("SELECT CNS FROM PLX WHERE AJENA = 7"), "45");
}

TEST_F(InfotypeGroups, ANewRecordTypeTakesItsRowsAlong) {
  change("press ?Button5\ntype ?LOC:VLRCMP 2\npress Aceptar\npress Aceptar");
  EXPECT_EQ(rows(), replace_all(rewritten_, "%1", "%2"));
}

TEST_F(InfotypeGroups, LeavingTheDefinitionHarmsNoRow) {
  const std::string before = rows();
  open(Request::insert, "press ?Button5\ntype ?LOC:ARCHIVO DES\npress Salir\npress Aceptar");
  open(Request::insert, "press ?Button5\ntype ?LOC:ARCHIVO DES\npress Aceptar\npress Aceptar");
  EXPECT_EQ(rows("CNS <= 40"), before);

  run_sql("DELETE FROM PLX WHERE CNS > 40");
  change("press ?Button5\ntype ?LOC:ARCHIVO OTRO\npress Salir\npress Aceptar");
  EXPECT_EQ(rows(), rewritten_);
}

TEST_F(InfotypeGroups, AKeyThatLosesItsFieldLeavesNoRowBehind) {
  change(R"(press ?Button5
            row ?QVRK DES:K2
            press ?Button7
            type ?QVRK:CAMPOREL
            press Aceptar
            press Salir
            press Aceptar)");
  EXPECT_EQ(rows("CNS > 40"),
            "45|IT(003,001)%1|IT_000045%002%||0|LLAVE(_000045,_000045)\n50|IT(003,001)%1|B_000045|V|4|TablaGe");
}

TEST_F(InfotypeGroups, AKeyWhoseNameReadsBackCutKeepsItsPlace) {
  change(
      concat("press ?Button5\npress ?Button7\ntype ?QVRK:CAMPOREL C_D\npress Aceptar\npress Aceptar\n", accept_again));
  EXPECT_EQ(rows("CAMPO_REL = 'K1'"), "50|IT(003,001)%1|C_D_000045|K1|6|");
  change(accept_again);
  EXPECT_EQ(rows("CAMPO_REL = 'K1'"), "50|IT(003,001)%1|C_000045|K1|6|");
}

TEST_F(InfotypeGroups, WhicheverOperationFailsTheRowsAreAllOldOrAllNew) {
  const std::string before = rows();
  const Plx main = *Plx::table.find(Plx::plxllave, {"P", 10});
  int refusals = 0;
  for (int nth = 1;; ++nth) {
    plx = main;
    const Fault fault = fail_operation(nth);
    // A failure before the rewrite opens a stop box, at which the script ends.
    const std::string transcript =
        open(Request::change, "press ?Button5\ntype ?LOC:VLRCMP 2\npress Aceptar\npress Aceptar");
    refusals += contains(transcript, "No se pudo grabar el registro") ? 1 : 0;
    ASSERT_EQ(contains(transcript, "injected fault"), fault.struck()) << transcript;
    if (!fault.struck()) break;
    ASSERT_EQ(rows(), before) << transcript;
  }
  EXPECT_GT(refusals, 10);
  EXPECT_EQ(rows(), replace_all(rewritten_, "%1", "%2"));
}

}  // namespace
}  // namespace quor
