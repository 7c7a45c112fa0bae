/*
 * Gives short pieces of source text to the inventory's readers and compares what they find with
 * expected strings. Helpers feed a reader line by line and flatten its findings into one text, so
 * that a case fits in a table row. For calls, the lines are collected first, the scanner finds the
 * variables in them, and DataValues then follows each scanned module over the same lines. The last
 * test repeats the reading over cut forms of one source.
 */
#include "frame/process_log.h"
#include "inventory/data_values.h"
#include "inventory/module_code.h"
#include "inventory/procedure_text.h"
#include "inventory/relation_text.h"
#include "platform/system/encoding.h"
#include "support/workspace.h"

namespace quor {
namespace {

// Stops at the first line that take declines; what follows it in the text never reaches the
// reader.
void feed(auto& reader, std::string_view text) {
  for (const std::string& line : split(text, "\n")) {
    if (!reader.take(line)) return;
  }
}

std::string head_of(std::string_view source, Origin origin = Origin::programs, Trace trace = {}) {
  ModuleHead head("m.clw", origin, trace);
  feed(head, source);
  return concat(head.procedure().app, '|', head.procedure().name, '|', head.procedure().description);
}

struct Scanned {
  std::string calls;
  std::string values;
};

// The type must be one that call_type knows, as its answer is dereferenced at once. Rows are
// joined in the order given, so expectations depend on that order too.
Scanned scanned(std::string_view source, std::string_view type = "Variables", Trace trace = {}) {
  ModuleCode code;
  feed(code, source);
  CallScanner scanner(type, trace);
  scanner.scan("m.clw", code.lines());
  DataValues data(*call_type(type), trace);
  for (const ModuleVariables& module : scanner.modules()) data.follow(module, code.lines());

  std::vector<std::string> calls;
  for (const Wrk& row : scanner.rows())
    calls.push_back(concat(row.nombre, '|', row.descripcion, '|', row.apps, '|', row.atributo, '|', row.default_));
  std::vector<std::string> values;
  for (const Wrk& row : data.take_rows()) values.push_back(row.descripcion.str());
  return {join(calls, ";"), join(values, ";")};
}

TEST(ModuleHead, GivesTheApplicationTheProcedureAndADescription) {
  const std::string start = " MEMBER('PROGRAMAS.clw')\nOtro PROCEDURE(STRING)\n!Viejo PROCEDURE\nUno PROCEDURE (a)\n";
  // UNO is expected although Otro, with its parenthesis right against PROCEDURE, and the commented
  // Viejo come first. The first window's title wins, a window after code no longer counts, and a
  // title whose quote never closes leaves the description empty.
  const std::pair<std::string, std::string_view> cases[] = {
      {start + "W WINDOW('Días (d''hoy)'),AT(0,0)\nW2 WINDOW('No')", "PROGRAMAS|UNO|Días (d'hoy)"},
      {start + "W WINDOW('generando reportes...')", "PROGRAMAS|UNO|Reporte PROGRAMAS Procedimiento UNO"},
      {start + "  code\nW WINDOW('No')", "PROGRAMAS|UNO|Creado Automatico PROGRAMAS Procedimiento UNO"},
      {start + "W WINDOW('Sin cerrar),AT(0,0)", "PROGRAMAS|UNO|"},
      {"  program ! principal\n" + start, "||"},
  };
  for (const auto& [source, wanted] : cases) EXPECT_EQ(head_of(source), wanted) << source;
  EXPECT_EQ(head_of(start + "Dos PROCEDURE", Origin::libraries), "PROGRAMAS.clw|UNO|Politica UNO");
}

TEST(ExportFile, NamesEachProcedureAfterWhateverIndent) {
  // The name is what stands before '@', in capitals and without the indent. INIT under the given
  // prefix QUOR is left out, GENAPR under it is not.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"  Quor:GenAPR@F12 @?", "QUOR:GENAPR"},
      {"  QUOR:INIT@F @?", ""},
      {"EXPORTS", ""},
      {"\tPROC:TAB@F", "PROC:TAB"},
      {"PROC:NOINDENT@F", "PROC:NOINDENT"},
      {"    PROC:FOUR@F", "PROC:FOUR"},
      {" \t @F", ""},
  };
  for (const auto& [line, wanted] : cases) EXPECT_EQ(exported_name(line, "QUOR").value_or(""), wanted) << line;
}

// No call is lost to the way an editor wrote the file.
TEST(CallScanner, ReadsSourcesAsAnyEditorWroteThem) {
  const Scratch folder;
  const std::string call = " LeerVsv('A')";
  const std::pair<const char*, std::string> sources[] = {
      {"lone CR", " MEMBER('PROGRAMAS.clw')\rMiProc PROCEDURE\r" + call + "\r LeerVsv('B')"},
      {"UTF-16", "\xFF\xFE" +
                     [&] {
                       // The text is plain ASCII, so a zero after each byte makes it UTF-16 in the
                       // little-endian order that the mark FF FE announces.
                       std::string wide;
                       for (const char byte :
                            " MEMBER('PROGRAMAS.clw')\r\nMiProc PROCEDURE\r\n" + call + "\r\n LeerVsv('B')") {
                         wide.append({byte, '\0'});
                       }
                       return wide;
                     }()},
      {"wide line", " MEMBER('PROGRAMAS.clw')\nMiProc PROCEDURE\n" + std::string(300, ' ') + call + "\n LeerVsv('B')"},
  };
  for (const auto& [kind, source] : sources) {
    put_file("m.clw", source);
    const ModuleCode code = ModuleCode::read("m.clw");
    CallScanner scanner("Variables", {});
    scanner.scan("m.clw", code.lines());
    std::vector<std::string> names;
    for (const Wrk& row : scanner.rows()) names.emplace_back(row.nombre.str() + '@' + row.atributo.str());
    EXPECT_EQ(join(names, " "), "A@MiProc B@MiProc") << kind;
  }
  // A NUL tells a file that is no text; where it stops the reading is logged.
  put_file("m.clw", std::string(" LeerVsv('A')\r\n x ! \0\r\n LeerVsv('B')", 36));
  {
    const ProcessLog log("");
    const ModuleCode code = ModuleCode::read("m.clw");
    // The NUL stands in the second of three lines: that line goes too, and only the first stays.
    EXPECT_EQ(code.lines().size(), 1);
  }
  EXPECT_THAT(decode(read_file("RRU.TXT").value_or("")),
              testing::HasSubstr("m.clw: la línea 2 tiene un byte nulo y el resto no se lee"));
}

TEST(CallScanner, TakesEachVariableOnceForTheFirstProcedure) {
  // PAGOS:DIAS repeats Pagos:Dias, so one row stays, with the first spelling and the first
  // procedure. The fifth argument of LeerVsv is the default; a call with the name alone gets
  // Blanco, and its name plus Automatico as description. VarCptGen has the name in fourth place,
  // so its call with three arguments gives no row. Without MEMBER the application stays empty and
  // the file's name stands in for the procedure.
  const struct {
    std::string_view type, source, calls;
  } cases[] = {
      {"Variables",
       " MEMBER('PROGRAMAS.clw')\nMiProc PROCEDURE\n x = leervsv('Pagos:Dias',0,'Días, de pago','Numerica',30)\n"
       "Otro PROCEDURE\n LeerVsv('PAGOS:DIAS')\n LeerVsv('B')",
       "B|BAutomatico|PROGRAMAS|MiProc|Blanco;Pagos:Dias|Días,depago|PROGRAMAS|MiProc|30"},
      {"VarCptGenDll", " MEMBER('prima')\n VarCptGen(a,b,c,'Mi Var',9)\n VarCptGen(a,b,c)",
       "MiVar|MiVarAutomatico|prima|m.clw|"},
      {"Variables", " LeerVsv('A',0,'Dias (habiles)','Numerica',15) + f(1,2)\n LeerVsv('B',0,Clip(d),'Numerica',2)",
       "A|Dias(habiles)||m.clw|15;B|Clip(d)||m.clw|2"},
      {"Variables", " PROGRAM\n LeerVsv('A')", ""},
      {"Variables", " X = LeerVsv('Pagos:Tope', 0, 'Tope (en SMLV)', |  ! el tope\n     'Numerica', |\n 5)",
       "Pagos:Tope|Tope(enSMLV)||m.clw|5"},
      {"Variables",
       " LeerVsv(string a)\n!LeerVsv('A')\nLeerVsv Function(x)\n RRU:NOMBRE = |\n LeerVsv('B')\n ADD(RRU)\n"
       " LeerVsv('C'\n LeerVsv()\n LeerVsv('')\n LeerVsv('D')",
       "D|DAutomatico||m.clw|Blanco"},
  };
  for (const auto& [type, source, calls] : cases) EXPECT_EQ(scanned(source, type).calls, calls) << source;
}

TEST(DataValues, FollowTheReceiverThroughIfAndCase) {
  // An equality gives the bare value, other operators add their word, and a test of the receiver
  // alone gives Boleano. The operator stays as written when the value comes first: 10 <= L:X gives
  // Menor o Igual. The assignment L:X = 9 gives nothing, and neither does the OF 8 of a nested
  // CASE on y.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" IF L:X >= 5\n ELSIF L:X <>7\n END\n L:X = 9", "5 Mayor o Igual;7 Diferente"},
      {" IF L:X >5 THEN a.\n L:X = 9", "5 Mayor"},
      {" IF L:X < -2.75\n ELSIF L:X = .5\n .\n L:X = 9", "-2.75 Menor;.5"},
      {" IF L:X = 5.\n IF (L:X) = 5.", "5"},
      {" IF L:X = '' THEN a.\n IF L:X THEN a.", "Blanco;Boleano"},
      {" IF L:X > L:B AND y = 3 ! 4", "L:B Mayor"},
      {" IF 10 <= L:X", "10 Menor o Igual"},
      {" IF L:X = 1\n  IF y\n  END\n ELSIF L:X = 2\n END", "1;2"},
      {" IF L:XY = 1.\n IF L:X= 2.\n IF ?L:X = 3.\nIF L:X = 4.", ""},
      {" CASE L:X\n OF 1 OROF 'no'\n  CASE y\n  OF 8\n  END\n  PROFILE\n OF 'A'\n OROF 2\n OF TOPE\n END\n OF 9",
       "1;2;A;TOPE"},
      {" IF L:MAX < L:X\n ELSIF y = 1 OR NOT (L:TOPE2 >= L:X)", "L:MAX Menor;L:TOPE2 Mayor o Igual"},
      {" IF L:X = L:MIN THEN Avisar('no').\n IF L:X = (3) AND y = 'no'.\n IF L:X THEN y = 4.", "3;Boleano;L:MIN"},
      {" IF L:X = 'a OR b.'\n ELSIF (L:X > Date(1, 2)) OR y\n END", "Date(1,2) Mayor;a OR b."},
      {" IF L:X > 0\n  CASE L:X\n  OF 1\n  OF 2\n  END\n ELSIF L:X = 3\n END\n L:X = 9", "0 Mayor;1;2;3"},
      {" CASE L:X\n OF 1\n  OFI:A = 7\n  LOOP\n  END\n  IF y\n  ELSIF z\n  END\n OF 2\n  IF L:X = 3 THEN a END\n OF 4",
       "1;2;3;4"},
      {" CASE L:X\n OF 1 TO 5\n  LOOP\n  UNTIL y\n  LOOP WHILE y\n   Dar.\n OF 6\n END\n OF 7", "1;6"},
  };
  // Values come sorted, not in source order: L:MIN, 3 and a bare test, met in that order, give
  // 3;Boleano;L:MIN. The receiver is assigned in small letters, so matching L:X must ignore case.
  for (const auto& [code, values] : cases)
    EXPECT_EQ(scanned(concat(" l:x = LeerVsv('V')\n", code)).values, values) << code;
  EXPECT_EQ(scanned(" x = LeerVsv('DiasMes')\n y = LeerVsv('Dias')\n IF x = 1.\n IF y = 2.").values, "2;1");
  EXPECT_EQ(scanned(" x = LeerVsv('App:DEBUG')\n IF x = 1").values, "");
  EXPECT_EQ(scanned(" LeerVsv('V')\n x = LeerVsv('V')\n IF x = 1").values, "");
  EXPECT_EQ(scanned(" x = LeerVsv( | ! el nombre\n 'V')\n IF x = 1").values, "1");
  // One receiver for two variables, and one found at the end of another's name.
  EXPECT_EQ(scanned(" x = LeerVsv('A')\n x = LeerVsv('B')\n L:x = LeerVsv('C')\n IF x = 1.\n IF L:x = 2.").values,
            "1;2;1;2;2");
}

TEST(RelationText, ReadsOnlyTheRoutinesOfTheRelationsCalled) {
  RelationText text({});
  // Calls count from the name line on, so ANTES is left out, as is the commented OFI. EMP is
  // called twice but read once, and EMPLEADO is not mistaken for it. The section [ADDITION] ends
  // the reading before 'tarde'.
  feed(text, R"( Do RelacionANTES
name o_relacionbsc
 Do RelacionEMP
 do relacionemp
 Do RelacionPRESTAMOS
! Do RelacionOFI
RelacionEMPLEADO ROUTINE
 OF UPPER('ajeno')
RelacionEMP ROUTINE
 Of Upper('nombre')
 Of Upper('sin cerrar
RelacionPRESTA Routine
 OF UPPER('cuota')
[ADDITION]
 OF UPPER('tarde'))");
  std::vector<std::string> rows;
  for (const std::string& relation : text.relations()) {
    for (const RelationField& found : text.campos_relacion(relation))
      for (const Wrk& row : document_rows(found, {})) rows.push_back(concat(row.subtipo, '|', row.atributo));
  }
  EXPECT_THAT(rows, testing::ElementsAre("Relaciones para EMP|BuscarDSC(NOMBRE,,EMP,)",
                                         "Relaciones para PRES|BuscarDSC(CUOTA,,PRESTA,)"));
}

TEST(SourceReaders, NoCutOfASourceUpsetsThemOrSplitsACharacter) {
  const std::string source =
      " MEMBER(ñ'año.clw')\nÑu PROCEDURE\nW WINDOW('a''ñ')\n Ñ = LeerVsv('ñ',0,'é',,-1)\n IF 'é' <= Ñ AND -.5\n"
      " ELSIF (Ñ)>=-1.5\n END\n CASE Ñ\n OF 'é' OROF 2\n OROF OF\n .";
  const Trace everything{2};
  for (std::size_t kept = 0; kept <= length(source); ++kept) {
    for (std::size_t lost = 0; lost <= 12; ++lost) {
      // Joins the source's start to what follows a gap of 0 to 12, at each position, so quotes,
      // parentheses and blocks lose their ends.
      const std::string cut = concat(left(source, kept), mid(source, kept + lost));
      const auto [calls, values] = scanned(cut, "Variables", everything);
      EXPECT_TRUE(is_utf8(concat(head_of(cut, Origin::programs, everything), calls, values))) << cut;
    }
  }
}

}  // namespace
}  // namespace quor
