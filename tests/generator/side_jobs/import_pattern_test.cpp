/*
 * Checks how an import program is made from a section of a model file. The first two tests call
 * make_pattern and find_pattern_section directly. The others set the shared plt, play the dialogs
 * in a workspace and read the dll/P.cla that results, which a failed generation has to leave as it
 * was.
 */
#include "generator/side_jobs/import_pattern.h"

#include "frame/globals.h"
#include "support/workspace.h"

namespace quor {
namespace {

using Lines = std::vector<std::string>;
using testing::HasSubstr;

// @Arh_Datos@ takes its text from pthdoc, so nov.txt is expected and not NO.
const Plt policy{.politica = "P", .tipo = "Importacion", .pthdoc = "nov.txt", .primario = "NOV", .arh_datos = "NO"};

TEST(ImportPattern, MarkersTakeThePolicysValuesAndFields) {
  // HUECO and FIJO both lack campo_rel, but FIJO still gets a case branch because its val_def is
  // S. VALOR, with length 5 and 2 decimals, is formatted as @N005.2.
  const std::vector<Plx> fields = {
      {.nom_campo = "VALOR", .campo_rel = "MONTO", .longitud = 5, .decimales = 2, .tipo = "N"},
      {.nom_campo = "HUECO", .longitud = 1, .val_def = "N"},
      {.nom_campo = "FIJO", .longitud = 3, .val_def = "S"}};
  // A lone at sign is plain text. With two, an unknown marker drops its line, and a known one
  // fills the first pair: @x@ becomes NOV while @PRIMARIO@ stays.
  const std::pair<std::string, Lines> cases[] = {
      {"x = Format(y,@D6)", {"x = Format(y,@D6)"}},
      {"a @D6 b @N5", {}},
      {"@x@ @PRIMARIO@", {"NOV @PRIMARIO@"}},
      {"('@Arh_Datos@')", {"('nov.txt')"}},
      {"@CAMPOS@", {"VALOR  String(@S5)", "HUECO  String(@S1)", "FIJO  String(@S3)"}},
      {"@CASOS@",
       {"          of 'MONTO'", "            NOV:MONTO = SUB(ARC:RECORD,plx:pos_i,plx:LONGITUD)", "          of ''",
        "            NOV: = SUB(ARC:RECORD,plx:pos_i,plx:LONGITUD)", "             If plx:VAL_DEF = 'S'",
        "            NOV: = SUB(plx:VAL_A,1,plx:LONGITUD)", "             . "}},
      {"@CAMPOSEXP@",
       {"          Of Upper('MONTO')", "             ARC:VALOR = Format(NOV:MONTO,@N005.2)", "          Of Upper('')",
        "             ARC:FIJO = Format(NOV:,@S3)", "             If plx:Val_Def = 'S'",
        "            NOV: = Sub(plx:Val_A,1,plx:Longitud)", "             . "}},
  };
  for (const auto& [line, expected] : cases)
    EXPECT_EQ(make_pattern(Lines{line}, policy, fields).lines, expected) << line;
  EXPECT_EQ(make_pattern(Lines{"@CASOS@"}, policy, {fields[1]}).markers_without_cases, 1);
}

TEST(ImportPattern, AnExactHeaderWinsOverALineThatContainsTheName) {
  const Lines model = {"*IMPORTAR2*", "dos", "*Importar* nota", "uno", "*FIN*"};
  EXPECT_EQ(find_pattern_section(model, "importar")->front(), "uno");
  // No header is exactly this, so the first line that contains it, *IMPORTAR2*, is taken.
  EXPECT_EQ(find_pattern_section(model, "*IMPORT")->front(), "dos");
  EXPECT_TRUE(find_pattern_section(model, "*FIN")->empty());
  EXPECT_FALSE(find_pattern_section(model, "OTRA"));
}

using PatternFile = Workspace;

TEST_F(PatternFile, TheSectionPickedIsTheOneGenerated) {
  put_file("m.mdl", "*IMPORTARNOVEDADES2*\ndos\n*IMPORTARNOVEDADES*\nuno\n");
  put_file("dll/leame.txt", "");
  plt = policy;
  play(
      "call vask:Modelo\npress ?LookupFile\nchoose m.mdl\nrow ?GLO:QTX *IMPORTARNOVEDADES\ndouble ?GLO:QTX\npress "
      "Generar");
  EXPECT_EQ(text_of("dll/P.cla"), "uno\n");
}

TEST_F(PatternFile, TheOldOneStaysUnlessANewOneIsComplete) {
  put_file("m.mdl", "*UNO*\nnuevo\n");
  put_file("dll/P.cla", "viejo");
  inputfilename = "m.mdl";
  glo.buscar = "UNO";
  plt = {.politica = "P", .tipo = "Politica"};
  EXPECT_THAT(play("call VASK:OGENCLA\nanswer ok"), HasSubstr("No existe interface - Definida"));

  plt = policy;
  bool struck = true;
  for (int nth = 1; struck; ++nth) {
    std::string told;
    {
      // The fault ends with this block, so it can't strike the read of P.cla below. The loop stops
      // at the first nth that no operation reaches.
      const Fault fault = fail_operation(nth);
      told = play("call VASK:OGENCLA\nanswer ok");
      struck = fault.struck();
    }
    EXPECT_EQ(contains(told, "Generado como"), !struck);
    EXPECT_EQ(text_of("dll/P.cla"), struck ? "viejo" : "nuevo\n");
  }

  plt.politica = "..\\P";
  EXPECT_THAT(play("call VASK:OGENCLA"), HasSubstr("no sirve como nombre"));
}

}  // namespace
}  // namespace quor
