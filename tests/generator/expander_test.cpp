/*
 * Tests the scanners that find names in a line of code, then the macro expander on small models
 * given as text. Most cases are tables of an input and its exact result. The Expander fixture
 * builds a new model for each expansion, while the record of the files in use lasts for the whole
 * test, so one expansion can affect the next. The last test leaves the fixture's expand() aside
 * and goes through the scripted host, where the model comes from a file and the output ends in a
 * global queue.
 */
#include "generator/instruction_text.h"
#include "generator/macro_expander.h"
#include "generator/project_markers.h"
#include "platform/suite/host_values.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::ElementsAre;

TEST(Scans, FindEveryFileOfALine) {
  struct Case {
    ScanRules rules;
    const char* line;
    const char* names;  // "+" marks a related one
  };
  using namespace scan_rules;
  // The rules decide what the same text names: Access:EMP gives Access under user_code, while
  // access:OFI gives OFI under module_output. Likewise Next(NOV) names a file for the former and
  // next(EMP) none for the latter.
  const Case cases[] = {
      {user_code, "        EMP:A = OFI:B + CPT:C", "EMP OFI CPT"},
      {user_code, "open(EMP); Get(OFI, K); NOV:X = 1", "EMP OFI NOV"},
      {user_code, "If (Next(EMP)) Then Set(PRESTA:K)", "EMP PRESTA"},
      {user_code, "Close(EMP)", ""},
      {user_code, "Access:EMP.Open()", "Access"},
      {user_code, ":: ñ:x A_EMP:X", "EMP"},
      {user_code, "do relacionOFI ; EMP:X = 1; Next(NOV)", "+OFI +EMP NOV"},
      {user_code, "Do Relacion", ""},
      {plain, "Do RelacionOFI", ""},
      {module_output, "A_EMP:X = 1; access:OFI.Fetch(CPT:K); Relate:NOV.Open", "A_EMP OFI CPT NOV"},
      {module_output, "EMP{PROP:SQL} = x", "EMP PROP"},
      {module_output, "next(EMP)", ""},
      {module_output, "CheckOpen(EMP", "EMP"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    FileScanner scanner(c.rules);
    for (const FileReference& file : scanner.scan(ScannedLine(c.line)))
      names.push_back(concat(file.related ? "+" : "", file.name));
    EXPECT_EQ(join(names, " "), c.names) << c.line;
  }
  // Quoted text gives no words and an open quote takes the rest of the line. EMP:A stays one word,
  // while EMP::USED is left out.
  EXPECT_THAT(function_words("x=Edad(EMP:A,'no es').B EMP::USED 'abierta y"), ElementsAre("x", "Edad", "EMP:A", "B"));
}

TEST(Scans, SplitAnInstructionAtEveryKindOfLineEnd) {
  EXPECT_THAT(instruction_lines("a\r\nb\rc\nd"), ElementsAre("a", "b", "c", "d"));
  // A carriage return with a line feed is one end. The ends here are CR, CR LF, LF and CR, hence
  // four empty lines before the last.
  EXPECT_THAT(instruction_lines("\r\r\n\n\r x"), ElementsAre("", "", "", "", " x"));
  // Blanks at the end are dropped, yet the line end before them still opens an empty line. Blanks
  // alone give no line.
  EXPECT_THAT(instruction_lines("a\r\n  "), ElementsAre("a", ""));
  EXPECT_THAT(instruction_lines("   "), ElementsAre());
}

TEST(Scans, TellLocalProceduresAndTheirSignatures) {
  EXPECT_EQ(local_procedure(ScannedLine("Calc   procedure"))->prototype, "Calc");
  EXPECT_EQ(local_procedure(ScannedLine("F FUNCTION"))->heading, "F FUNCTION!");
  // The keyword counts neither behind "!", which starts a comment in Clarion, nor as the beginning
  // of a longer word.
  EXPECT_FALSE(local_procedure(ScannedLine("x ! una PROCEDURE(a)")));
  EXPECT_FALSE(local_procedure(ScannedLine("x PROCEDURES")));
  EXPECT_EQ(signature_codes("F(<*byte>,real),LONG"), "ORUCD");
  // The return type adds no code, so without parameters the result is empty.
  EXPECT_EQ(signature_codes("F(),STRING"), "");
}

class Expander : public Workspace {
 protected:
  Expander() { run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('EMP'), ('OFI'), ('CPT')"); }

  std::string expand(std::string_view model_text, std::string_view line) {
    Model model;
    for (const std::string& each : split(model_text, "\n")) model.add(each);
    SourceLines output;
    // A refusal is returned as its message and the lines gathered until then are dropped, so a
    // test compares either outcome as text.
    try {
      MacroExpander({model, dictionary_, usage_, "P"}, output).expand(line);
    } catch (const RunawayMacro& runaway) {
      return runaway.what();
    }
    return join(output, "\n");
  }

  // Both outlive a single expand(), so the usage of several expansions adds up unless the test
  // resets it.
  DictionaryCache dictionary_;
  Usage usage_;
};

TEST_F(Expander, BuiltInMacros) {
  // The output takes the label from lblfil, not from the key, hence Emp for EMP. Only OFI is
  // marked as related, so %CallFileUsed% gives a branch for it alone.
  usage_.tfu = {{"EMP", {.lblfil = "Emp"}}, {"OFI", {.lblfil = "OFI", .relfil = true}}};
  usage_.tfn = {{"EDAD", {"Edad", "AÑOS"}}, {"NADA", {"Nada(x)", "CAMPO"}}};
  // The row of policy Q must not appear, as expand() works for P. Module A comes before B.CLW, so
  // %CodeModule% gives 2, then 1.
  run_sql("INSERT INTO PLM VALUES ('P', 'B.CLW', 'uno'), ('P', 'A', 'dos'), ('Q', 'A', 'tres')");
  // *DefnEdad* wins as the exact name although *DefnEdades* stands first. *CallEdad(a)* is found
  // by how it begins, since no section is named exactly CallEdad.
  const char* model = "*DefnEdades*\nplural\n*DefnEdad*\nexacta\n*CallEdad(a)*\nprefijo\n*Uno*\n1\n*Dos*\n2";
  const std::string far(60, ' ');
  const std::pair<std::string, std::string> cases[] = {
      {"  %defflagfile%", "LeyoEmp             Byte\nLeyoOFI             Byte"},
      {"ñ %InitFlagFile%", "  LeyoEmp      = False\n  LeyoOFI      = False"},
      {far + "%InitFlagFile%", far + "LeyoEmp= False\n" + far + "LeyoOFI= False"},
      {"%CloseFileUsed%",
       " Emp::Used    -= 1\n If Emp::Used = 0\n    Close(Emp)\n End\n Unbind(Emp:Record)\n"
       " OFI::Used    -= 1\n If OFI::Used = 0\n    Close(OFI)\n End\n Unbind(OFI:Record)"},
      {"%CallFileUsed%",
       " Of Upper('OFI')\n    Do RelacionOFI\n    Arc:Record = Clip(Arc:Record) & '\"' & Clip(Frase) & '\"'\n"
       "    NroDat    += 1"},
      {"%DefUsrFnc%", "exacta\n            No se encontró el Modelo de Nada("},
      {"%CallUsrFnc%", "prefijo\n          No se encontró el Modelo de llamado para Nada( definida en el campo CAMPO"},
      {" %CallModule%", "      Of 'DOS'\n         DOS\n      Of 'UNO'\n         UNO"},
      {"%CodeModule%", "2\n1"},
      {"%CallModules%", ""},
      {"%Un%", ""},  // only the built-in macros find a section by how its name begins
  };
  for (const auto& [line, expansion] : cases) EXPECT_EQ(expand(model, line), expansion) << line;
}

TEST_F(Expander, EachRelationRoutineIsCopiedOnce) {
  const char* model =
      "*A*\nDo RelacionOFI\n%Rutinas%\n%Rutinas%\n*Rutinas*\n%DefFileUsed%\n"
      "*DefnFileUsedOFI*\nDo RelacionCPT\n%Rutinas%\n*DefnFileUsedCPT*\ncpt";
  // The first line makes OFI a related file, so its section is copied; that one names CPT, whose
  // section follows. The second %Rutinas% finds nothing left to copy.
  EXPECT_EQ(expand(model, "%A%"), "Do RelacionOFI\nDo RelacionCPT\ncpt");
  EXPECT_THAT(usage_.qbr, ElementsAre("CPT", "OFI"));
}

TEST_F(Expander, ALongNameIsNoFileJustForHowItBegins) {
  // The prefix in PRE() also leads to a file: Empleado:Sueldo finds EMPLEA, but Prestamos:Cuota
  // finds nothing, though it begins with PRESTA.
  run_sql(
      "INSERT INTO VRF (ARCHIVO, PROPIEDAD) VALUES ('PRESTA', 'PRE(PRESTA)'), ('EMPLEA', 'PRE(EMPLEADO)'), "
      "('GLOBAL', 'PRE(GLB)')");
  const std::pair<const char*, const char*> cases[] = {
      {"Get(Prestamos, Q:Llave)", ""},
      {"Get(GlobalQueue, 1) ; GlobalQueue:Valor = 2", ""},
      {"Open(Global) ; GLB:Valor = 2", "GLOBAL"},
      {"Do RelacionOFI ; Prestamos:Cuota = 1", "OFI"},
      {"Do RelacionPRESTAMOS ; Next(PRESTA)", "PRESTA"},
      {"Empleado:Sueldo = 1", "EMPLEA"},
  };
  for (const auto& [line, declared] : cases) {
    usage_ = {};
    expand(concat("*A*\n", line), "%A%");
    EXPECT_EQ(join({usage_.qbr.begin(), usage_.qbr.end()}, " "), declared) << line;
    // A line that declares no file must not leave one in tfu either.
    EXPECT_FALSE(usage_.qbr.empty() && !usage_.tfu.empty()) << line;
  }
}

TEST_F(Expander, ACycleIsNamed) {
  // The message starts where the cycle closes, at B, and leaves out A, which only leads there. The
  // call %b% matches *B* whatever its case.
  EXPECT_EQ(expand("*A*\n%B%\n*B*\n%C%\n*C*\n%b%", "%A%"), "Ciclo de macros: B > C > B");
  run_sql("INSERT INTO PLM VALUES ('P', 'M', 'A')");
  EXPECT_EQ(expand("*A*\n%CodeModule%", "%A%"), "Ciclo de macros: A > A");
}

TEST_F(Expander, WhatWouldExhaustMemoryOrStackIsRefused) {
  // Each section calls the next one the given number of times and the last holds "fin": chain(2,
  // 2) has %1% twice in *0*, %2% twice in *1*, and *2*.
  const auto chain = [](int sections, int calls) {
    std::string model;
    for (int at = 0; at < sections * calls; ++at)
      model += concat(at % calls == 0 ? concat('*', at / calls, "*\n") : "", '%', at / calls + 1, "%\n");
    return concat(model, '*', sections, "*\nfin");
  };
  // Sections 0 to 199 are 200 levels, just within the limit. The 40 doubled calls further down
  // stay shallow but would give 2^40 lines.
  EXPECT_EQ(expand(chain(199, 1), "%0%"), "fin");
  EXPECT_EQ(expand(chain(40'000, 1), "%0%"), "La macro 0 anida más de 200 niveles");
  EXPECT_EQ(expand(chain(40, 2), "%0%"), "Con la macro 0 se expanden más de 250000 líneas");
  run_sql("INSERT INTO PLM VALUES ('P', 'M', 'CodeModule%')");
  EXPECT_EQ(expand("", "%CodeModule%"), "La macro CODEMODULE anida más de 200 niveles");
}

TEST_F(Expander, TheHostCallsItLineByLine) {
  put_file("u.mdl", "*A*\nNext(EMP)\n");
  plt = {.politica = "HOST", .usermdl = "u"};
  vord::glo.qtx.clear();
  // The second call shows that usage is kept between calls of the host: the flag of EMP comes from
  // the Next(EMP) that the first one expanded.
  play("call ANALIZARMACRO %A%|HOST\ncall ANALIZARMACRO %DefFlagFile%");
  EXPECT_THAT(vord::glo.qtx, ElementsAre("Next(EMP)", "LeyoEMP             Byte"));
}

}  // namespace
}  // namespace quor
