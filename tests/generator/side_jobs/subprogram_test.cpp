/*
 * Checks how a policy's program is turned into a source file under dll, and when that is refused.
 * After one test of the line wrapping alone, the fixture fills the global model name and policy
 * record and lays out a model, an old output file and its record of ownership. The tests then
 * alter one of these, run the generation and compare the transcript with the files left behind.
 * The last test reaches the same generation through the host's menu, with a policy chosen from a
 * list and not the one already in the record.
 */
#include "frame/exports.h"
#include "frame/globals.h"
#include "generator/side_jobs/subprogram_source.h"
#include "host/menu.h"
#include "platform/system/paths.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The limit is 255 characters, not bytes: 250 + 1 + 3 + 1 = 255, though each ñ takes two bytes in
// UTF-8.
TEST(SubprogramLines, OnlyThoseWiderThanASourceLineWrap) {
  const std::string full = std::string(250, 'a') + " ñññ.";
  const std::string unbroken(255, 'x');
  // One character more breaks the line at its last space, which is dropped. With no space to break
  // at, the line is cut after 255 characters. An empty line stays a line.
  EXPECT_THAT(wrapped_lines(join({full, "", full + "z", unbroken + "y"}, crlf)),
              ElementsAre(full, "", std::string(250, 'a'), "ñññ.z", unbroken, "y"));
}

class Subprogram : public Workspace {
 protected:
  Subprogram() {
    glo.mdlgen = "Gen";
    plt = {.politica = "FUN", .usermdl = "Usr", .ejecutable = "FUN", .instruccion = "%Uno%"};
    put_file("Gen.Mdl", "*SUBPROGRAMA*\n@INSTRUCCION@\n");
    put_file("dll/FUN01.Cla", "anterior");
    // Names the policy that wrote FUN01.Cla. Without it the generation refuses to replace a file
    // whose text differs.
    put_file("dll/FUN01.Cla.own", "FUN");
  }

  std::string generate() { return play("call VASK:GENCLWFCT"); }
};

TEST_F(Subprogram, FollowsItsModelsOnDiskToTheLastLine) {
  // 700 lines of 100 bytes, 70,000 in all, so a model read only in part would show.
  const std::string long_start = replace_all(std::string(700, '*'), "*", std::string(99, 'x') + '\n');
  put_file("Usr.Mdl", "*Uno*\n" + long_start);
  generate();
  put_file("Gen.Mdl", "*SUBPROGRAMA*\n@INSTRUCCION@\nfin\n");
  generate();
  generate();  // changes nothing, so the backup stays
  EXPECT_EQ(text_of("dll/FUN01.Cla"), long_start + "fin\n");
  // The first run moved "anterior" here and the second moved the first run's text. Had the third
  // run written, this would end in "fin".
  EXPECT_EQ(text_of("dll/FUN01.Cla.bak"), long_start);
  EXPECT_THAT(std::string(vord::glo.string), testing::MatchesRegex("Generando Procedimiento : ..:..:.."));
}

// Two policies may name one program. A file that holds its text already was written before records were kept.
TEST_F(Subprogram, ReplacesOnlyAFileThatItsPolicyWrote) {
  generate();
  const std::string written = text_of("dll/FUN01.Cla");
  // The text on disk equals what this run would write, so the run is accepted and makes the record
  // again.
  remove_file("dll/FUN01.Cla.own");
  EXPECT_THAT(generate(), Not(HasSubstr("No se genera")));
  EXPECT_EQ(text_of("dll/FUN01.Cla.own"), "FUN\n");

  plt.politica = "OTRA";
  // Now the text differs too, so equality no longer excuses a missing record.
  plt.instruccion = "  Total = 1";
  EXPECT_THAT(generate(), HasSubstr("No se genera: los archivos FUN01.Cla son de FUN"));
  remove_file("dll/FUN01.Cla.own");
  EXPECT_THAT(generate(), HasSubstr("No se genera: nada muestra que el módulo escribió FUN01.Cla"));
  EXPECT_EQ(text_of("dll/FUN01.Cla"), written);
  EXPECT_EQ(text_of("dll/FUN01.Cla.bak"), "anterior");
}

TEST_F(Subprogram, WhatGoesWrongIsToldAndLeavesTheFile) {
  // Each macro expands to the other. The message gives the path in upper case, back to the name it
  // began with.
  put_file("Usr.Mdl", "*Uno*\n%Dos%\n*Dos*\n%Uno%\n");
  EXPECT_THAT(generate(), HasSubstr("Ciclo de macros: UNO > DOS > UNO"));
  remove_file("Usr.Mdl");
  for (const char* program : {"..\\X", "a|b", "a*b"}) {
    plt.ejecutable = program;
    EXPECT_THAT(generate(), HasSubstr("|El código no sirve como nombre de archivo: ")) << program;
  }
  // This is where dll/..\X01.Cla would have landed. The next two names are legal on Linux, so the
  // file system would not have refused them.
  EXPECT_FALSE(file_exists("X01.Cla"));
  EXPECT_FALSE(file_exists("dll/a|b01.Cla") || file_exists("dll/a*b01.Cla"));
  plt.ejecutable = "FUN";
  put_file("Gen.Mdl", "*OTRA*\n");
  EXPECT_THAT(generate(), HasSubstr("Error buscando el modelo de *SUBPROGRAMA"));
  remove_file("Gen.Mdl");
  EXPECT_THAT(generate(), HasSubstr("Modelo no existe - ! revise"));
  EXPECT_EQ(text_of("dll/FUN01.Cla"), "anterior");
}

TEST_F(Subprogram, TheHostsMenuGeneratesTheChosenPolicy) {
  run_sql("INSERT INTO VSY (MDLGEN) VALUES ('Gen')");
  run_sql("INSERT INTO PLT (POLITICA, EJECUTABLE, INSTRUCCION) VALUES ('OTRA', 'OTRA', '  CODE')");
  // The first visit is left with Esc, the second picks OTRA. FUN is still in the policy record and
  // must not be generated in either.
  play("press ?VASK:GENCLWFCT\nkey esc\npress ?VASK:GENCLWFCT\npress Seleccionar", [] { show_menu(quor_export); });
  EXPECT_EQ(text_of("dll/OTRA01.Cla"), "  CODE\n");
  EXPECT_EQ(text_of("dll/FUN01.Cla"), "anterior");
}

}  // namespace
}  // namespace quor
