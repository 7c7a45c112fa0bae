/*
 * Runs the generation of projects through scripted windows and host calls in a workspace, then
 * checks the files in dll and the log RRU.TXT. The Project fixture writes a small generation model
 * and stores policies; a test then generates them from the window or takes the one in the global
 * record plt. Output folder, tables and plt keep their state between the runs of a test, and
 * several tests depend on that, above all those on which program owns a file. Others make a run
 * meet refused names, files of other accounts or failing operations, and check what is left on
 * disk and what the user is told.
 */
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "platform/suite/tables/policies.h"
#include "platform/system/encoding.h"
#include "platform/system/paths.h"
#include "support/server.h"
#include "support/workspace.h"

namespace quor {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using namespace std::literals;

// Starts a run from the window and answers its boxes. The last line end lets a test append further
// answers.
constexpr std::string_view generate = "press Aceptar\nanswer ok\nanswer continue\n";

class Project : public Workspace {
 protected:
  // The row in VSY names the model that put_model writes as gen.mdl, and dll is where the
  // generated files go.
  Project() {
    fs::create_directory("dll");
    run_sql("INSERT INTO VSY (MDLGEN) VALUES ('gen')");
    put_model("");
  }

  static void put_model(std::string_view line) {
    put_file("gen.mdl", concat("*SUBMODULO*\n", line, "\n@INSTRUCCION@\n*PrgMulFnc*\n", line,
                               "\n*PrjMulFnc32*\n*ExpMulFnc32*\n*StdMulFnc*\n"));
  }

  // Leaves the new policy in plt, where the calls that generate a single policy look for it.
  static void add(std::string_view code, std::string_view instruction, std::string_view model = "") {
    plt = {.politica = code, .usermdl = model, .tipo = "Politica", .instruccion = instruction};
    Plt::table.add(plt);
  }

  void generate_alone(std::string_view code) {
    // Loads the policy into plt first, since the call below has no argument and generates what plt
    // holds.
    Plt::table.fetch(Plt::pltllave, {code});
    play("call VASK:GENCLWPLM");
  }

  // With GLO:PRCGLB set, the run takes the stored policies without a range. The answers are script
  // lines for boxes that come after the usual ones.
  std::string generate_all(std::string_view answers = "") {
    return play(concat("call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\n", generate, answers));
  }

  static std::map<std::string, fs::file_time_type> written() {
    std::map<std::string, fs::file_time_type> files;
    for (const auto& file : fs::directory_iterator("dll")) files[file.path().filename()] = file.last_write_time();
    return files;
  }

  static std::map<std::string, std::string> sources() {
    std::map<std::string, std::string> texts;
    for (const FolderEntry& file : list_folder("dll/*")) {
      const std::string extension = lower(extension_of(file.name));
      // Backups and the .own records of who wrote a file are no generated text, and would make two
      // equal results differ.
      const bool is_backup_or_record = extension.starts_with(".b") || extension == ".own";
      if (!is_backup_or_record) texts[file.name] = text_of("dll/" + file.name);
    }
    return texts;
  }

  // The user goes on after every box.
  void fail_each_operation(const std::string& script) {
    fs::remove_all("dll");
    fs::create_directory("dll");
    const std::string undisturbed = play(script);
    const auto fresh = sources();
    // Without a file the comparisons below would hold for a script that generates nothing.
    ASSERT_THAT(fresh, Not(testing::IsEmpty()));
    // Lets the first operation fail, then the second and so on, each in a run of its own, until a
    // run ends before its nth operation and the fault doesn't strike. That last run must give the
    // complete result, which is checked after the loop.
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(concat(script, "operation ", nth));
      // The old text differs from what is generated, so a file that was replaced can be told from
      // one left alone, and both from one cut short.
      for (const auto& [name, text] : fresh) put_file("dll/" + name, "antes");
      const Fault fault = fail_operation(nth);
      const std::string transcript = play(script + "answer continue\n");
      if (!fault.struck()) break;
      // Takes the failing disk away before the checks list and read the folder themselves.
      use_disk(nullptr);
      const auto left = sources();
      ASSERT_EQ(left.size(), fresh.size());
      for (const auto& [name, text] : left) EXPECT_THAT(text, testing::AnyOf("antes", fresh.at(name))) << name;
      // A result that isn't complete must have shown other boxes than the undisturbed run. A fault
      // that changed no file may go untold.
      EXPECT_TRUE(left == fresh || boxes_in(transcript) != boxes_in(undisturbed)) << transcript;
    }
    EXPECT_EQ(sources(), fresh);
  }

  static std::vector<std::string> boxes_in(std::string_view transcript) {
    std::vector<std::string> lines = split(transcript, "\n");
    // Keeps the boxes and the programs shown to the user, so that two runs can be compared without
    // the rest of their transcripts.
    std::erase_if(lines, [](std::string_view line) {
      return !line.starts_with("stop ") && !line.starts_with("message ") && !line.starts_with("shell ");
    });
    return lines;
  }
};

TEST_F(Project, TheSampleGeneratesAndASecondRunTouchesNoFile) {
  // The model that the constructor wrote must have no part in the run of the sample.
  fs::remove("gen.mdl");
  load_sample();
  EXPECT_THAT(play(text_of("generar.script")), Not(HasSubstr("failed")));
  EXPECT_THAT(text_of("dll/PRIMA.Prj"), HasSubstr("#compile \"PRIMA002.Clw\"\n#pragma link(AUDITA.Lib)"));
  // Sets the times far from the present, so that a file written again shows even if both runs fall
  // within one tick of the clock.
  for (const auto& file : fs::directory_iterator("dll")) fs::last_write_time(file, fs::file_time_type{});
  const auto before = written();
  play(text_of("generar.script"));
  EXPECT_EQ(written(), before);

  play("call Quor:GenAPR ProcedimientosDll|.\\dll");
  EXPECT_EQ(query("SELECT NOMBRE FROM WRK WHERE TIPO = 'ProcedimientosDll' AND APPS = 'PRIMA' ORDER BY 1"),
            "BASES\nPRIMA");
}

TEST_F(Project, ACharacterThatTheCodePageLacksIsLogged) {
  add("P", " CODE\r\n B = A − 1");
  // These characters do exist in the code page. The log must end with the line about P, so nothing
  // may be told of this policy.
  add("Q", " CODE\r\n ! ¿Año? 5 €");
  generate_all();
  EXPECT_THAT(text_of("RRU.TXT"),
              testing::EndsWith(" PARA P El carácter U+2212 no existe en Windows-1252 y queda como ? en "
                                ".\\dll\\P001.clw, línea 3\n"));
}

TEST_F(Project, ACycleInASubModuleLeavesTheWholeProgramAsItWas) {
  put_file("u.mdl", "*A*\n%B%\n*B*\n%A%\n");
  put_file("dll/P001.clw", "antes");
  add("P", " CODE", "u");
  // The policy P has no cycle of its own. Its module calls %A%, which is found in the user model
  // of P, and the whole of P is refused for it.
  add("SUB", "%A%");
  add("Z", " CODE");
  run_sql("INSERT INTO PLM VALUES ('P', 'S.CLW', 'SUB')");
  generate_all();
  EXPECT_EQ(text_of("dll/P001.clw"), "antes");
  // Just the old P001.clw is there: the refused run left neither a program file nor a temporary
  // one.
  EXPECT_EQ(list_folder("dll/P*").size(), 1);
  EXPECT_TRUE(file_exists("dll/Z.Clw"));
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr(" PARA P No se genera. Ciclo de macros: A > B > A\n"));
}

TEST_F(Project, MarkersThatGiveMoreLinesThanAMacroMayLeaveTheProgramAsItWas) {
  std::string markers;
  // Each pass adds two lines, so the section has 250,002, just over the limit, without a macro in
  // it. The limit thus has to hold for markers too.
  for (int line = 0; line < 125'001; ++line) markers += "@MODULO@\n@NOMBR@\n";
  put_file("gen.mdl",
           concat("*SUBMODULO*\n@INSTRUCCION@\n*PrgMulFnc*\n", markers, "*PrjMulFnc32*\n*ExpMulFnc32*\n*StdMulFnc*\n"));
  put_file("dll/P.Clw", "antes");
  add("P", " CODE");
  generate_all();
  EXPECT_EQ(text_of("dll/P.Clw"), "antes");
  EXPECT_THAT(text_of("RRU.TXT"),
              HasSubstr(" PARA P No se genera. Con los marcadores de PrgMulFnc se expanden más de 250000 líneas\n"));
}

TEST_F(Project, ACancelKeepsTheFinishedModulesAndLeavesNoTemporaryFile) {
  add("P", " CODE");
  add("SUB", "sin código");  // its stop box, while its module is written, is where the script gets its turn
  add("Z", " CODE");
  run_sql("INSERT INTO PLM VALUES ('P', 'S.CLW', 'SUB')");
  EXPECT_THAT(play(concat("call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\ntype ?GLO:MULTITASK 1\ntype ?GLO:CMPPRY 1\n", generate,
                          "answer continue\npress ?PROGRESS:CANCEL\nanswer yes")),
              HasSubstr("Procedimiento Cancelado"));
  // P001.clw was finished before the box. The module being written, the program file of P and the
  // policy Z leave nothing.
  EXPECT_THAT(written(), testing::ElementsAre(testing::Key("P001.clw")));
}

TEST_F(Project, WhatIsLostOrSkippedIsLogged) {
  const std::string folder(50, 'm');
  put_file(folder + "/a.mdl", "*S*\n CODE a\n" + std::string(215, 'x') + "  \n" + std::string(216, 'x'));
  put_file(folder + "/b.mdl", "*S*\n CODE b");
  put_model(std::string(251, 'y'));
  add("../X", " CODE");
  add("LARGO1", "%S%\n" + std::string(256, 'z'), folder + "/a");
  // Files are named after the first five letters of a code, whatever their case, so this policy
  // would write over those of LARGO1.
  add("largo2", " CODE");
  // The module brings a user model of its own, and its %S% must give the text of b, not that of
  // the program's model a.
  add("SUB", "%S%", folder + "/b");
  run_sql("INSERT INTO PLT (POLITICA, TIPO, INSTRUCCION) VALUES ('ENTERO', 'Politica', ?)",
          {" CODE\n" + std::string(12'000, 'c') + "\n FIN"});  // longer than the editor takes
  run_sql("INSERT INTO PLM VALUES ('LARGO1', 'S.CLW', 'SUB'), ('LARGO1', 'T.CLW', 'NADIE')");
  generate_all();
  const auto log = *read_lines("RRU.TXT");
  // The first two lines of the log are skipped. The cuts in gen.Mdl are told once, under the first
  // policy that uses it, though LARGO1 uses the same model.
  EXPECT_THAT(
      std::vector(log.begin() + 2, log.end()),
      testing::ElementsAre(" PARA ../X El código no sirve como nombre de archivo: lleva el carácter \"/\"",
                           " PARA ENTER La línea 2 de gen.Mdl se cortó a 250 caracteres",
                           " PARA ENTER La línea 5 de gen.Mdl se cortó a 250 caracteres",
                           " PARA ENTER La línea 2 de ENTERO se cortó a 255 caracteres",
                           " PARA LARGO La línea 4 de " + folder + "/a.Mdl se cortó a 215 caracteres",
                           " PARA LARGO La línea 2 de LARGO1 se cortó a 255 caracteres",
                           " PARA LARGO No se localizó la política " + padded("NADIE", 250) + " Error de Política",
                           " PARA largo2 No se genera: los archivos largo son de LARGO1"));
  EXPECT_THAT(text_of("dll/LARGO001.clw"), testing::EndsWith("x\n" + std::string(255, 'z') + "\n"));
  EXPECT_THAT(text_of("dll/LARGO002.clw"), HasSubstr(" CODE b"));
  EXPECT_THAT(text_of("dll/ENTER001.clw"), HasSubstr("\n FIN\n"));
}

TEST_F(Project, ACodeThatWindowsRefusesAsAFileNameMakesNoFile) {
  const std::string code_refused = "El código no sirve como nombre de archivo: ";
  // Most codes are refused as they stand. ABCD.EFG fails for its program name, the first five
  // characters, which end with a point.
  const std::pair<std::string, std::string> refused[] = {
      {" AB", code_refused + "empieza con un blanco"},
      {"a\"b", code_refused + "lleva el carácter \"\"\""},
      {"a*b", code_refused + "lleva el carácter \"*\""},
      {"C:X", code_refused + "lleva el carácter \":\""},
      {"NUL", code_refused + "NUL es el nombre de un dispositivo"},
      {"COM¹", code_refused + "COM¹ es el nombre de un dispositivo"},
      {"LPT0", code_refused + "LPT0 es el nombre de un dispositivo"},
      {"ABCD.EFG", "Su programa ABCD. no sirve como nombre de archivo: termina con un punto"},
      {"日本", code_refused + "lleva el carácter U+65E5, que el sistema no escribe en un nombre"}};
  for (const auto& [code, refusal] : refused) add(code, " CODE");
  add("OK", " CODE");
  // The compiler named here doesn't exist, so nothing is compiled, yet Stream.Prj is written
  // before the start is tried.
  play(concat("call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\ntype ?GLO:CMPPRY 1\ntype ?loc:clarion:2 no-existe\n", generate));
  std::set<std::string> names;
  for (const auto& [name, time] : written()) names.insert(name);
  // The refused policies leave no file, and the project of the run includes just that of OK.
  EXPECT_THAT(names, testing::ElementsAre("OK.Clw", "OK.Exp", "OK.Prj", "OK001.clw", "OK_SF.Clw", "Stream.Prj",
                                          "Stream.Prj.own"));
  EXPECT_EQ(text_of("dll/Stream.Prj"), "#include \"ok.prj\"\n");
  const std::string log = text_of("RRU.TXT");
  for (const auto& [code, refusal] : refused) {
    // The log is written in Windows-1252, where 日本 has no place. The code takes the same way there
    // and back, so that it compares equal to what the log holds.
    EXPECT_THAT(log, HasSubstr(concat(" PARA ", decode(to_windows_1252(code)), ' ', refusal, '\n')));
  }
}

// Another account's link in place of the project of the run is told as what it is, and followed nowhere.
TEST_F(Project, AStreamProjectThatIsAnotherAccountsLinkIsToldAsOne) {
  add("OK", " CODE");
  put_file("fuera.prj", "del superusuario");
  std::filesystem::create_directories("dll");
  // The target is absolute because a relative one would be sought from dll, where the link lies.
  std::filesystem::create_symlink(std::filesystem::absolute("fuera.prj"), "dll/Stream.Prj");
  hand_to_another_account("dll/Stream.Prj");
  play(concat("call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\ntype ?GLO:CMPPRY 1\ntype ?loc:clarion:2 no-existe\n", generate));
  EXPECT_THAT(text_of("RRU.TXT"), testing::ContainsRegex("El archivo es un enlace de la cuenta nobody: .*Stream.Prj"));
  EXPECT_EQ(text_of("fuera.prj"), "del superusuario");
}

TEST_F(Project, BlanksStoredAfterACodeAreNoPartOfIt) {
  // The code is stored with a blank. It has to be found both by a range typed without it and by a
  // run over the stored policies, and the blank must not reach the file name.
  add("CD ", " CODE");
  play(concat("call VAsk:WdwPry\ntype ?Glo:PltIni CD\ntype ?Glo:PltFnl CD\n", generate));
  EXPECT_EQ(text_of("dll/CD001.clw"), "\n CODE\n");
  fs::remove_all("dll");
  fs::create_directory("dll");
  generate_all();
  EXPECT_EQ(text_of("dll/CD001.clw"), "\n CODE\n");
  EXPECT_THAT(text_of("RRU.TXT"), Not(HasSubstr("No se localizó")));
}

// The range takes what the list of policies shows between its ends, in Spanish order.
TEST_F(Project, ARangeTakesThePoliciesThatTheListShowsBetweenItsEnds) {
  // By code point Á and Ñ come after Z, and ÑANDU would fall outside BASES to TOPES. In Spanish
  // order Ñ stands between N and O, and Á sorts as A, so ÁREA follows ABC.
  for (const char* code : {"ABC", "ÁREA", "BASES", "NUBE", "ÑANDU", "OSO", "TOPES", "ZETA"}) add(code, " CODE");
  // The first text carries the line that types the upper end too, as it is put in the script right
  // after the lower one.
  const std::pair<std::string_view, std::set<std::string>> ranges[] = {
      {"BASES\ntype ?Glo:PltFnl TOPES", {"BASES", "NUBE", "ÑANDU", "OSO", "TOPES"}},
      {"ABC\ntype ?Glo:PltFnl ÁREA", {"ABC", "ÁREA"}},
      {"NUBE\ntype ?Glo:PltFnl ÑANDU", {"NUBE", "ÑANDU"}},
  };
  for (const auto& [ends, codes] : ranges) {
    fs::remove_all("dll");
    fs::create_directory("dll");
    play(concat("call VAsk:WdwPry\ntype ?Glo:PltIni ", ends, '\n', generate));
    std::set<std::string> generated;
    for (const auto& [file, time] : written()) {
      // Takes the code back from its first module by cutting the 7 characters of "001.clw". This
      // works because no code here is longer than the five letters a file name keeps.
      if (file.ends_with("001.clw")) generated.insert(file.substr(0, file.size() - 7));
    }
    EXPECT_EQ(generated, codes) << ends;
  }
}

TEST_F(Project, DeclarationsAndFoldersAreWrittenWhole) {
  // The two functions share these 32 letters and differ in the 33rd alone, so a name cut short
  // would confuse them.
  const std::string name = "CalcularRetencionEnLaFuenteSobre";
  const std::string prototype = concat('(', std::string(250, 'p'), ')');
  const std::string property(255, 'a');
  const std::string folder = std::string(250, 'i') + '\\';
  run_sql("INSERT INTO FRF (NOMBRE_F, EXPLICACION) VALUES (?, ?), (?, '()')", {name + "A", prototype, name + "B"});
  run_sql("INSERT INTO VRF (ARCHIVO, PROPIEDAD) VALUES ('EMP', ?)", {property});
  put_file("gen.mdl",
           "*SUBMODULO*\n@INSTRUCCION@\n*PrgMulFnc*\n@FUNCIONES@\n@ARCHIVOS@\n"
           "*SUBPROGRAMA*\n@INSTRUCCION@\n@FUNCIONES@\n@ARCHIVOS@\n");
  add("P", concat(" CODE\nEMP:X = ", name, "A(1) + ", name, "B()"));
  // Changes the record in memory and not the stored row. Both calls below take the policy from
  // plt, so they see it.
  plt.ejecutable = "P";
  const std::string generate_both = "call VASK:GENCLWPLM\ncall VASK:GENCLWFCT\n";
  play(generate_both);
  for (const char* file : {"dll/P.Clw", "dll/P01.Cla"}) {
    EXPECT_THAT(text_of(file),
                AllOf(HasSubstr(upper(name) + 'A' + prototype), HasSubstr(upper(name) + "B()\n"), HasSubstr(property)));
  }

  // The stored folder ends with a backslash, as the generated lines need it; native_path gives the
  // form in which this system can create it.
  fs::create_directory(native_path(folder));
  run_sql("UPDATE VSV SET VALOR = ? WHERE IDVARIABLE = 'PthFilInc'", {folder});
  play(generate_both + "call VASK:GENINC");
  for (const char* file : {"dll/P.Clw", "dll/P01.Cla"}) EXPECT_THAT(text_of(file), HasSubstr(folder + "EMP.Inc')\n"));
  EXPECT_TRUE(file_exists(folder + "EMP.Inc"));
}

TEST_F(Project, NoProgramTakesTheFileOfAnother) {
  // AB writes AB001.clw and AB_SF.Clw, which the second and the fourth code would claim for their
  // own programs. AB002 is free, since AB has a single module, and so it is generated.
  for (const char* code : {"AB", "ab001", "AB002", "AB_SF"}) add(code, concat(" CODE ", code));
  generate_all();
  EXPECT_EQ(text_of("dll/AB001.clw"), "\n CODE AB\n");
  EXPECT_TRUE(file_exists("dll/AB002.Prj"));
  EXPECT_THAT(text_of("RRU.TXT"), testing::EndsWith(" PARA ab001 No se genera: los archivos ab001 son de AB\n"
                                                    " PARA AB_SF No se genera: los archivos AB_SF son de AB\n"));

  Plt::table.fetch(Plt::pltllave, {"ab001"});
  play("call VASK:GENCLWPLM");
  EXPECT_EQ(text_of("dll/AB001.clw"), "\n CODE AB\n") << "nor in a run of its own";
}

TEST_F(Project, ACodeStoredLongerThanItsColumnIsToldAndWritesNothingOfItsTwin) {
  add("ABCDEFGH", " CODE corto");
  // The insert goes past Plt, whose column takes 8 characters. Read back, this code would be
  // ABCDEFGH, the policy above, and its text would be generated in place of the other.
  run_sql("INSERT INTO PLT (POLITICA, TIPO, INSTRUCCION) VALUES ('ABCDEFGHIJK', 'Politica', ' CODE largo')");
  generate_all();
  EXPECT_EQ(text_of("dll/ABCDE001.clw"), "\n CODE corto\n");
  EXPECT_THAT(text_of("RRU.TXT"),
              testing::EndsWith(" PARA ABCDEFGHIJK No se genera: el código pasa de 8 caracteres, y se leería como "
                                "ABCDEFGH\n"));

  // The long code must be refused even with no twin left to confuse it with, and the file of the
  // earlier run stays.
  run_sql("DELETE FROM PLT WHERE POLITICA = 'ABCDEFGH'");
  generate_all();
  EXPECT_EQ(text_of("dll/ABCDE001.clw"), "\n CODE corto\n");
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr(" PARA ABCDEFGHIJK No se genera: "));
}

// Each pair shares a file name; whichever runs first keeps it, in later runs too.
TEST_F(Project, AFileStaysWithTheProgramThatWroteItInLaterRuns) {
  const std::pair<const char*, const char*> pairs[] = {{"AB001", "AB"}, {"AB_SF", "AB"}, {"LARGOX", "LARGO"}};
  for (const auto& [one, other] : pairs) {
    // Both orders are tried, since the first to run is to win and not the shorter or the longer
    // code.
    for (const auto& [first, second] : {std::pair(one, other), {other, one}}) {
      SCOPED_TRACE(concat(first, " then ", second));
      fs::remove_all("dll");
      fs::create_directory("dll");
      run_sql("DELETE FROM PLT");
      for (const char* code : {first, second}) add(code, concat(" CODE ", code));
      generate_alone(first);
      const auto before = sources();
      generate_alone(second);
      EXPECT_EQ(sources(), before);
      // A refused program must not even have made a backup of a file that it then left alone.
      EXPECT_THAT(list_folder("dll/*.b*"), testing::IsEmpty());
      EXPECT_THAT(text_of("RRU.TXT"), HasSubstr(concat(" son de ", first, "\n")));
      generate_alone(first);
      EXPECT_EQ(sources(), before) << "and the first is generated again";
      // The log starts anew with a run, so the refusal of the second program is no longer in it.
      EXPECT_THAT(text_of("RRU.TXT"), Not(HasSubstr(" son de ")));
    }
  }
}

TEST_F(Project, ARecordLeftFromFilesThatAreGoneTakesNothing) {
  add("LARGOX", " CODE X");
  add("LARGO", " CODE L");
  generate_alone("LARGOX");
  // Leaves the .own records behind, which still name LARGOX as the owner of files that don't exist
  // any more.
  for (const auto& file : fs::directory_iterator("dll")) {
    if (file.path().extension() != ".own") fs::remove(file);
  }
  generate_alone("LARGO");
  // The first run takes the names over from the stale record. The second checks that the new
  // record names LARGO, as it would otherwise refuse its own files.
  generate_alone("LARGO");
  EXPECT_EQ(text_of("dll/LARGO001.clw"), "\n CODE L\n");
  EXPECT_THAT(text_of("RRU.TXT"), Not(HasSubstr(" son de ")));
  generate_alone("LARGOX");
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr(" son de LARGO\n"));
}

TEST_F(Project, TheHostGeneratesThePolicyInTheBuffer) {
  // The user model doesn't exist, so %A% has nothing to give. After the box the run goes on and
  // the module holds the code without that line.
  add("P", " CODE\n%A%", "falta");
  EXPECT_THAT(play("call VASK:GENCLWPLM\nanswer continue"),
              HasSubstr("stop Error : Archivo no encontrado, Cargando el Modelo de Usuariofalta.Mdl\n"));
  EXPECT_EQ(text_of("dll/P001.clw"), "\n CODE\n");

  // A model without the section of the program file is told in the log, which is then shown to the
  // user.
  put_file("gen.mdl", "*SUBMODULO*\n");
  EXPECT_THAT(play("call VASK:GENCLWPLM"), HasSubstr("shell RRU.TXT"));
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr(" PARA P Modelo no existe - ! revise gen.Mdl\n"));
}

TEST_F(Project, TheEnvironmentIsStartedOnTheProjectAsItWasWritten) {
  // Stands in for the environment and writes down its arguments, each followed by a bar. The file
  // gets its final name by a move, so the wait below can't read one half written.
  put_file("entorno/c60ee.exe", "#!/bin/sh\nprintf '%s|' \"$@\" >started.tmp; mv started.tmp started\n");
  fs::permissions("entorno/c60ee.exe", fs::perms::owner_all);
  run_sql("INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('Clarion', 'Entorno\\C60EE.EXE')");
  // A blank, a dollar sign and a semicolon would split or change the path if a shell read it. The
  // 60 letters check that a long path is not cut.
  const std::string folder = "con $blancos; " + std::string(60, 'x');
  fs::create_directory(folder);
  run_sql("INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('PthSrcGen', ?), ('Vask:Debug', '1')", {folder + "\\"});
  add("LARGO1", " CODE");
  EXPECT_THAT(play(concat("call VAsk:WdwPry\ntype ?GLO:CMPPRY 1\n", generate, "answer no\n", generate)),
              Not(HasSubstr("failed")));  // after "no", the second run doesn't compile, and so doesn't ask
  // The program runs on its own, so its file appears some time after the run; this waits for it up
  // to 30 seconds, 3000 times 10 ms.
  for (int tries = 0; tries < 3000 && !file_exists("started"); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(text_of("started"), "/M|" + folder + "/LARGO.Prj|");

  const std::string compile_only =
      "call VAsk:WdwPry\ntype ?GLO:GENPRY 0\ntype ?GLO:CMPPRY 1\ntype ?loc:clarion:2 true\n";
  play(compile_only + "press Aceptar\nanswer ok");
  EXPECT_THAT(text_of("RRU.TXT"),
              HasSubstr("1. Variable clarion true programa a ejecutar true /M " + folder + "\\LARGO.PRJ\n"));
  run_sql("UPDATE PLT SET T32 = 1");
  EXPECT_THAT(play(compile_only + "press Aceptar"), Not(HasSubstr("Presione Ok")));
}

TEST_F(Project, AStreamProjectThatNoRunWroteIsKept) {
  // No .own record stands beside this file, which is how a run can tell that it isn't one of its
  // own.
  put_file("dll/Stream.Prj", "mío");
  add("A1", " CODE");
  play(concat("call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\ntype ?GLO:CMPPRY 1\ntype ?loc:clarion:2 no-existe\n", generate));
  EXPECT_EQ(text_of("dll/Stream.Prj"), "mío");
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr("No se pudo iniciar la compilación. El archivo ya existe"));
}

// One that another account put in the workspace under the usual name, or that it named in the shared variable.
TEST_F(Project, NoCompilerOfAnotherAccountIsStarted) {
  add("P", " CODE");
  const std::string compile = "call VAsk:WdwPry\ntype ?GLO:GENPRY 0\ntype ?GLO:CMPPRY 1\npress Aceptar\nanswer ok";
  for (const char* program : {"c60ee.exe", "otra/cc"}) {
    put_program(program, "touch started");
    hand_to_another_account(program);
    // Comparing with a string_view compares the text and not the pointers. The row of this
    // variable is not inserted by the test, so the first pass must have made it.
    if (program == "otra/cc"sv) run_sql("UPDATE VSV SET VALOR = 'otra\\cc' WHERE IDVARIABLE = 'Clarion'");
    play(compile);
    // A program that was started would run beside the test, so its file could still come late;
    // without a pause its absence would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(file_exists("started")) << program;
    EXPECT_THAT(text_of("RRU.TXT"),
                HasSubstr(" No se pudo iniciar la compilación. No se usa, es de la cuenta nobody: "))
        << program;
    // Otherwise the second pass would still find the first program under its usual name.
    fs::remove(program);
  }
}

TEST_F(Project, ANamesakeThatIsNotGeneratedIsNotCompiled) {
  put_file("entorno/c60ee.exe", "#!/bin/sh\ntouch started\n");
  fs::permissions("entorno/c60ee.exe", fs::perms::owner_all);
  run_sql("INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('Clarion', 'Entorno\\C60EE.EXE')");
  add("LARGO1", " CODE");
  add("LARGO2", " CODE");
  // LARGO1 becomes the owner of LARGO.Prj. Compiling for LARGO2 after its refusal would compile
  // this project instead.
  generate_alone("LARGO1");
  Plt::table.fetch(Plt::pltllave, {"LARGO2"});  // a code wider than the window's entry
  EXPECT_THAT(play(concat("call VAsk:WdwPry\ntype ?GLO:CMPPRY 1\n", generate, "answer ok")),
              Not(HasSubstr("Presione Ok")));
  EXPECT_THAT(text_of("RRU.TXT"), HasSubstr(" PARA LARGO2 No se genera: los archivos LARGO son de LARGO1\n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(file_exists("started"));
}

TEST_F(Project, AVariableThatCantBeMadeIsToldOnceAndTheRunGoesOn) {
  // Without rows, the window has to create its variables, and the trigger below refuses each of
  // these inserts.
  run_sql("DELETE FROM VSV");
  // With no test server the database is SQLite, which can raise the error in the trigger itself.
  // PostgreSQL needs a function for it. Both give the same message, so the checks serve for
  // either.
  if (test_server().empty()) {
    run_sql("CREATE TRIGGER refuse BEFORE INSERT ON VSV BEGIN SELECT RAISE(ABORT, 'permission denied'); END");
  } else {
    run_sql(
        "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
        "'BEGIN RAISE EXCEPTION ''permission denied''; END'");
    run_sql("CREATE TRIGGER refuse BEFORE INSERT ON VSV EXECUTE FUNCTION refuse()");
  }
  // The marker makes the generation need PthFilInc, in the program and the module of three
  // policies, yet a single box may name it.
  put_model("@ARCHIVOS@");
  for (const char* code : {"A", "B", "C"}) add(code, " CODE");
  const std::string transcript = generate_all();
  const auto boxes = boxes_in(transcript);
  EXPECT_EQ(std::ranges::count_if(boxes, [](std::string_view box) { return box.find("PthFilInc") != box.npos; }), 1)
      << transcript;
  EXPECT_THAT(std::vector(boxes.begin(), boxes.begin() + 2),
              testing::ElementsAre("message Error en VAsk:WdwPry: No se pudo crear la variable Win32|permission denied",
                                   HasSubstr("Va a Generar")))
      << "one box for the variables that the window reads";
  // C is the last policy, so its file shows that the run went on to the end.
  EXPECT_TRUE(file_exists("dll/C.Clw"));
}

TEST_F(Project, AFailureIsToldAndLeavesEachFileOldOrNew) {
  put_file("gen.mdl",
           "*SUBMODULO*\n@INSTRUCCION@\n*PrgMulFnc*\n@MODULOS@\n@FUNCIONES@\n@VARIABLES@\n@ARCHIVOS@\n"
           "*PrjMulFnc32*\n@MODULOP@\n*ExpMulFnc32*\n@ExpMulFnc@\n*StdMulFnc*\nfin\n"
           "*SUBPROGRAMA*\n@INSTRUCCION@\n@FUNCIONES@\n@VARIABLES@\n@ARCHIVOS@\n@MODULOS@\n");
  put_file("u.mdl", "*A*\nEMP:X = Edad(Total)\n");
  add("P", " CODE\n%A%\n%OpenFileUsed%\n%CallModule%", "u");
  add("SUB", " CODE");
  add("Z", " CODE\nNext(EMP)");
  // Gives each name in the code above a row: the file EMP with its key and field, the function
  // Edad and the variable Total. The markers then have something to look up, and a run more
  // operations that can fail.
  for (const char* statement :
       {"UPDATE PLT SET EJECUTABLE = POLITICA", "INSERT INTO PLM VALUES ('P', 'S.CLW', 'SUB'), ('P', 'LIB', 'F')",
        "INSERT INTO VRF (ARCHIVO) VALUES ('EMP')", "INSERT INTO VRK (ARCHIVO, LLAVE_K) VALUES ('EMP', 'K')",
        "INSERT INTO VRH (ARCHIVO, NOMBRE_C) VALUES ('EMP', 'X'), ('GLOBAL', 'G')",
        "INSERT INTO FRF (NOMBRE_F) VALUES ('Edad')", "INSERT INTO WRK (NOMBRE) VALUES ('Total')"}) {
    run_sql(statement);
  }
  // The last add left Z in plt, and the UPDATE changed the stored rows alone. The two direct calls
  // below need P with its EJECUTABLE.
  plt = *Plt::table.find(Plt::pltllave, {"P"});

  // The three ways to generate are tried in turn: the window, the program of a policy and its
  // subprogram. Each starts from an empty dll folder.
  fail_each_operation(concat("call VAsk:WdwPry\ntype ?GLO:PRCGLB 1\n", generate));
  fail_each_operation("call VASK:GENCLWPLM\n");
  fail_each_operation("call VASK:GENCLWFCT\n");
}

}  // namespace
}  // namespace quor
