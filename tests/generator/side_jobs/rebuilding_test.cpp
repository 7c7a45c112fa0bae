/*
 * Plays the dialog that rebuilds models from the sources in dll, then checks the three things it
 * leaves: model files in qyvdat, rows in PLT and the log RRU.TXT. A model is replaced only if its
 * .own file ties it to the same source, and a row may name only a model that was written. Refusals
 * and failures have to be told, either in the log or on screen, without losing an earlier model.
 */
#include <filesystem>

#include "platform/system/paths.h"
#include "support/workspace.h"

namespace quor {
namespace {

using Rebuilding = Workspace;
using testing::AnyOf;
using testing::HasSubstr;

TEST_F(Rebuilding, ARebuiltModelGeneratesTheSameCode) {
  load_sample();
  const std::string generate = text_of("generar.script");
  play(generate);
  // Reads the files anew at each call, so the same lambda serves before and after the rebuild.
  const auto sources = [] {
    return std::vector{text_of("dll/PRIMA001.clw"), text_of("dll/PRIMA002.clw"), text_of("dll/PRIMA.Clw")};
  };
  const std::vector<std::string> generated = sources();
  ASSERT_THAT(generated[1], HasSubstr("pMeses)!,REAL"));

  run_sql("DELETE FROM PLT");
  remove_file("qyvdat/Calculo.Mdl");
  play("call Quor:GenMdls\npress Aceptar");
  // The sources are what the models are rebuilt from, so they can go only after that run. Without
  // them, the comparison below can't pass on files left by the first generation.
  for (const FolderEntry& source : list_folder("dll/*.clw")) remove_file("dll/" + source.name);
  run_sql("UPDATE PLT SET T32 = 0");
  play(generate);
  EXPECT_EQ(sources()[0], generated[0]);
  EXPECT_EQ(sources()[1], generated[1]);
  EXPECT_THAT(sources()[2], HasSubstr("Promedio(REAL pTotal,LONG pMeses),REAL"));
}

// The sample's model serves other policies.
TEST_F(Rebuilding, ReplacesOnlyAModelThatItRebuiltFromTheSameSource) {
  load_sample();
  const std::string model = text_of("qyvdat/Calculo.Mdl");
  put_file("dll/calc.clw", " MEMBER('X')\nCalculo PROCEDURE\n  CODE\n");
  // The second run shows that a refusal doesn't itself mark the model as rebuilt from calc.clw,
  // which would let the next run replace it.
  for (int run = 0; run < 2; ++run) {
    play("call Quor:GenMdls\npress Aceptar");
    EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("No se reconstruye el modelo de .\\dll\\calc.clw: nada muestra"));
    EXPECT_EQ(text_of("qyvdat/Calculo.Mdl"), model);
  }
  EXPECT_EQ(query("SELECT POLITICA FROM PLT WHERE POLITICA = 'CALCULO'"), "");

  remove_file("qyvdat/Calculo.Mdl");
  // With the sample's model gone, this run writes one from calc.clw and ties it to that source.
  // The next run then refuses otro.clw, which holds a procedure of the same name.
  play("call Quor:GenMdls\npress Aceptar");
  put_file("dll/otro.clw", " MEMBER('X')\nCalculo PROCEDURE\n  CODE\n  Return\n");
  play("call Quor:GenMdls\npress Aceptar");
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("los archivos .\\qyvdat\\CALCULO.MDL son de .\\dll\\calc.clw"));
  // Only otro.clw goes on to a Return line, so an ending at CODE shows that the model still comes
  // from calc.clw.
  EXPECT_THAT(text_of("qyvdat/Calculo.Mdl"), testing::EndsWith("  CODE\n"));
}

TEST_F(Rebuilding, TheLogTellsOfWhatWouldBeLost) {
  put_file("dll/abierto.clw", " MEMBER('X')\nAbierto PROCEDURE\n !%IniCaseModule%\n  Return\n");
  put_file("dll/uno.clw", " MEMBER('X')\nUno PROCEDURE\n");
  // Sixty letters of folder, before the model's own name is added, are already too long for the
  // row.
  const std::string long_folder(60, 'x');
  std::filesystem::create_directory(long_folder);
  play(concat("call Quor:GenMdls\ntype ?loc:pathmdl ", long_folder, "\npress Aceptar"));
  EXPECT_THAT(text_of("RRU.TXT"),
              AllOf(HasSubstr("Falta !%FinCaseModule% en .\\dll\\abierto.clw"), HasSubstr("no cabe en el Plt UNO")));
}

TEST_F(Rebuilding, AProcedureThatWindowsRefusesAsAFileNameMakesNoPolicy) {
  // Names are put in upper case before they are checked, so the log tells of C:X and NUL. Windows
  // keeps NUL for a device and doesn't allow a colon in a file name.
  put_file("dll/a.clw", " MEMBER('X')\nC:x PROCEDURE\n");
  put_file("dll/b.clw", " MEMBER('X')\nNul PROCEDURE\n");
  play("call Quor:GenMdls\npress Aceptar");
  EXPECT_EQ(query("SELECT COUNT(*) FROM PLT"), "0");
  EXPECT_THAT(list_folder("qyvdat/*"), testing::IsEmpty());
  EXPECT_THAT(
      text_of("RRU.TXT"),
      AllOf(HasSubstr("C:X no sirve como nombre de archivo, en .\\dll\\a.clw: lleva el carácter \":\""),
            HasSubstr("NUL no sirve como nombre de archivo, en .\\dll\\b.clw: NUL es el nombre de un dispositivo")));
}

TEST_F(Rebuilding, ALongNameTakesOnlyThePolicyThatCallsIt) {
  put_file("dll/a.clw", " MEMBER('X')\nCalculaPrima PROCEDURE\n");
  put_file("dll/b.clw", " MEMBER('X')\nCalculaPension PROCEDURE\n");
  put_file("qyvdat/leame.txt", "");
  play("call Quor:GenMdls\ntype ?LOC:RUTAPLT 1\npress Aceptar");
  // Both procedures shorten to the eight letters CALCULAP. The first takes that policy, and
  // INSTRUCCION keeps its full name, which shows that the row isn't CALCULAPENSION's.
  EXPECT_EQ(query("SELECT USERMDL, INSTRUCCION FROM PLT"), ".\\qyvdat\\CALCULAPRIMA|%CALCULAPRIMA%");
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("No se pudo crear el Plt CALCULAPENSION: CALCULAP es de otro"));
}

TEST_F(Rebuilding, APolicyNamesOnlyAModelThatWasWritten) {
  put_file("dll/uno.clw", " MEMBER('X')\nUno PROCEDURE\n  CODE\n");
  run_sql("INSERT INTO PLT (POLITICA, USERMDL) VALUES ('UNO', 'propio\\UNO')");
  // The folder no\existe doesn't exist, so the model can't be written and the row must keep the
  // path it had.
  play("call Quor:GenMdls\ntype ?loc:pathmdl no\\existe\ntype ?LOC:RUTAPLT 1\npress Aceptar");
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("No se pudo reconstruir el modelo de .\\dll\\uno.clw"));
  EXPECT_EQ(query("SELECT USERMDL FROM PLT"), "propio\\UNO");
}

TEST_F(Rebuilding, AFolderOrSourceThatCantBeReadIsToldSo) {
  put_file("secret/uno.clw", " MEMBER('X')\nUno PROCEDURE\n  CODE\n");
  put_file("dll/dos.clw", " MEMBER('X')\nDos PROCEDURE\n  CODE\n");
  std::filesystem::permissions("secret", std::filesystem::perms::none);
  std::filesystem::permissions("dll/dos.clw", std::filesystem::perms::none);
  // A superuser can read files whatever their modes, so this has to stay in force for both runs
  // below.
  const BoundByModes as_any_account;
  EXPECT_THAT(play("call Quor:GenMdls\ntype ?loc:pathdll secret\npress Aceptar"),
              HasSubstr("message Revise: No se puede leer la carpeta secret|Acceso denegado\n"));
  play("call Quor:GenMdls\npress Aceptar");
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("No se pudo reconstruir el modelo de .\\dll\\dos.clw. Acceso denegado"));
}

// A generation that was killed may leave a source that it was writing; the model is not made from half of it.
TEST_F(Rebuilding, ASourceThatAKilledRunLeftUnfinishedMakesNoModel) {
  put_file("dll/uno.clw", " MEMBER('X')\nUno PROCEDURE\n  CODE\n");
  // The sticky bit marks a source as still being written. It is added to the other modes, so the
  // file stays readable and the refusal comes from the mark alone.
  std::filesystem::permissions("dll/uno.clw", std::filesystem::perms::sticky_bit, std::filesystem::perm_options::add);
  play("call Quor:GenMdls\npress Aceptar");
  EXPECT_THAT(text_of("RRU.TXT"),
              HasSubstr("No se pudo reconstruir el modelo de .\\dll\\uno.clw. Quedó a medio escribir"));
  EXPECT_EQ(text_of("qyvdat/UNO.MDL"), "<missing>");
}

// The statement goes to the clipboard, for whoever reads it; the user reads the reason.
TEST_F(Rebuilding, ALookupThatFailsTellsWhy) {
  put_file("dll/uno.clw", " MEMBER('X')\nUno PROCEDURE\n  CODE\n");
  run_sql("DROP TABLE PLM");  // PLT's relations
  run_sql("DROP TABLE PLT");
  const std::string told = play("call Quor:GenMdls\npress Aceptar\nanswer continue");
  EXPECT_THAT(told, AllOf(HasSubstr("stop Error de la base de datos: "), Not(HasSubstr(": SELECT"))));
}

TEST_F(Rebuilding, AFailureIsToldAndLosesNoModel) {
  put_file("dll/uno.clw", " MEMBER('X')\nUno PROCEDURE\n  CODE\n");
  // The lines up to PROCEDURE become comments, the name becomes a section header in upper case,
  // and the rest follows unchanged.
  const std::string rebuilt = "! MEMBER('X')\n!Uno PROCEDURE\n*UNO ************\n  CODE\n";
  // Each pass fails one operation later than the last and ends the loop once the fault isn't
  // reached. Everything that a run changes is put back first, since a faulted run may stop at any
  // stage.
  for (int nth = 1;; ++nth) {
    put_file("qyvdat/UNO.MDL", "viejo");
    // Without this tie to uno.clw the old model would be refused as not rebuilt from it, and the
    // replacement would never be tried.
    put_file("qyvdat/UNO.MDL.own", ".\\dll\\uno.clw");
    remove_file("qyvdat/UNO.MDL.SAV");
    remove_file("RRU.TXT");
    run_sql("DELETE FROM PLT");
    std::string told;
    {
      const Fault fault = fail_operation(nth);
      told = play("call Quor:GenMdls\npress Aceptar\nanswer continue");
      if (!fault.struck()) break;
    }
    // A failure may show on screen or only in the log, so both are searched together.
    told += text_of("RRU.TXT");
    EXPECT_THAT(told, AnyOf(HasSubstr("No se pudo"), HasSubstr("stop "), HasSubstr("injected fault"))) << nth;
    // The fault may strike before or after the replacement. The old text must then be in UNO.MDL
    // or, once replaced, in UNO.MDL.SAV.
    const bool replaced = text_of("qyvdat/UNO.MDL") == rebuilt;
    EXPECT_EQ(text_of(replaced ? "qyvdat/UNO.MDL.SAV" : "qyvdat/UNO.MDL"), "viejo") << nth;
    EXPECT_TRUE(replaced || query("SELECT POLITICA FROM PLT").empty()) << nth;  // a row names only a written model
    EXPECT_THAT(list_folder("qyvdat/*.tmp"), testing::IsEmpty()) << nth;
  }
  // The last pass met no fault, so its results are those of a complete run.
  EXPECT_EQ(text_of("qyvdat/UNO.MDL"), rebuilt);
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("Plt nO EXISTE UNO\nPlt CreadoUNO\n"));
}

}  // namespace
}  // namespace quor
