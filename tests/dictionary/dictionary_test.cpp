/*
 * Tests how dictionary and application texts become rows, how far an import replaces the rows
 * stored before, and what the pickers and the include file generator do with them. The first tests
 * feed lines straight to the readers and compare each row as one string with its columns joined by
 * bars. The Dictionary tests play the windows from a script, or call the import itself, and then
 * query the tables. The rule they return to is that an import stores whole files or functions, or
 * else leaves the old rows as they were.
 */
#include <filesystem>

#include "dictionary/application_text.h"
#include "dictionary/dictionary_text.h"
#include "dictionary/imports.h"
#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"
#include "platform/system/disk.h"
#include "platform/system/paths.h"
#include "platform/ui/request.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::vector<std::string> dictionary_rows(std::string_view text) {
  std::vector<std::string> rows;
  DictionaryText reader([&](const DictionaryFile& declared) {
    rows.push_back(concat(declared.file.archivo, '|', declared.file.descripcion, '|', declared.file.propiedad));
    for (const Vrk& key : declared.keys)
      rows.push_back(concat("key ", key.cns, '|', key.llave_k, '|', key.descripcion));
    for (const Vrh& field : declared.fields) {
      rows.push_back(
          concat(field.cns, '|', field.nombre_c, '|', field.tipo, '|', field.picture, '|', field.descripcion));
    }
  });
  // all_of stops at the first line that take() refuses, and finish() still runs. In the test below
  // the line [RELATIONS] stops it, so OTRO gives no row.
  std::ranges::all_of(split(text, "\n"), [&](const std::string& line) { return reader.take(line); });
  reader.finish();
  return rows;
}

std::vector<std::string> function_rows(std::string_view text) {
  ApplicationText reader;
  // No line stops this loop, as the result of take() isn't used; the rows all come from finish().
  for (const std::string& line : split(text, "\n")) reader.take(line);
  std::vector<std::string> rows;
  for (const Frf& row : reader.finish())
    rows.push_back(concat(row.nombre_f, '|', row.descripcion, '|', row.prototipo, '|', row.explicacion));
  return rows;
}

// Words in comments and quotes declare nothing: the [RELATIONS] after PRESTA's ! is part of its
// description, and END in a NAME closes no structure. RECORDATORIO merely begins like Record and
// is a field.
TEST(DictionaryText, WordsCountOnlyWhereTheyDeclare) {
  // The END of COLA is kept as a row, named 005 after its number since it has no label. A field
  // without a comment takes its name for description, as KEYCODE does, and the driver loses its
  // second argument.
  EXPECT_THAT(
      dictionary_rows(R"([DICTIONARY]
VERSION '1.0'
[FILES]
PRESTA   FILE,DRIVER('MSSQL','/A=(1,2)'),OWNER('x,PRE(y)!'),PRE(PRE),THREAD !Préstamos [RELATIONS]
!!> IDENT(1)
LLAVE KEY(PRE:KEYCODE),PRIMARY !FILE,DRIVER(
Record                   RECORD,PRE()
RECORDATORIO STRING(20),NAME('END!') ! la KEY del GROUP,
!!> PROMPT('PICTURE(no)'),PICTURE(@P(###)P),USE(x)
KEYCODE LONG
COLA QUEUE,PRE(Q)
[SCREENCONTROLS]
! ENTRY(@s9),PICTURE(@s9)
VENDEDOR	BYTE
      END
   END
 END
[ALIASES]
A_PRESTA ALIAS(PRESTA),PRE(APR)
[RELATIONS]
OTRO FILE,DRIVER('X'),PRE(OTR))"),
      ElementsAre("PRESTA|Préstamos [RELATIONS]| FILE,DRIVER('MSSQL'),PRE(PRE),THREAD,EXTERNAL(''),DLL(dll_mode)",
                  "key 1|LLAVE|KEY(PRE:KEYCODE),PRIMARY",
                  "1|RECORDATORIO|STRING(20),NAME('END!')|@P(###)P|la KEY del GROUP,", "2|KEYCODE|LONG||KEYCODE",
                  "3|COLA|QUEUE,PRE(Q)||COLA", "4|VENDEDOR|BYTE||VENDEDOR", "5|005|END||005"));
}

TEST(ApplicationText, EachProcedureKeepsItsOwnFirstValues) {
  // Fifty characters still go to `prototipo`, as Dos shows. The added comma of Tres makes 51, and
  // the whole text goes to `explicacion` instead, where the later (c) doesn't replace it.
  const std::string fifty = "(" + std::string(48, 'L') + ")";
  // Uno keeps the name it got before its additions, and the nested [PROCEDURE] with a call under
  // it starts no new one. What comes before [PROGRAM] gives no row, nor does Cortada, where the
  // text ends.
  EXPECT_THAT(function_rows(R"([PROCEDURE]
NAME AntesDelPrograma
[PROGRAM]
[PROCEDURE]
NAME Uno
PROTOTYPE '(STRING,<<LONG>)'
[COMMON]
DESCRIPTION 'L''año'
%ProcedureParameterName DEPEND %X DEFAULT ('no')
%Parameters DEFAULT ('(a,b)')
[ADDITION]
NAME ABC Boton
[PROCEDURE]
Llamada()
[ADDITION]
NAME ABC Otro
[MODULE]
NAME 'x.clw'
[PROCEDURE]
name Dos
PROTOTYPE ')" + fifty + R"('
[SOURCE]
DESCRIPTION 'código'
[PROCEDURE]
NAME Tres
PROTOTYPE ')" + fifty + ",'\n%Parameters DEFAULT ('(c)')\n[SOURCE]\n[PROCEDURE]\nNAME Cortada"),
              ElementsAre("Uno|L'año|(STRING,<LONG>)|(a,b)", "Dos||" + fifty + "|", "Tres|||" + fifty + ","));
}

using Dictionary = Workspace;

TEST_F(Dictionary, NoTruncationOfTheSampleUpsetsTheReaders) {
  scratch_.copy_sample();
  const std::string dictionary = text_of("nomina.txd").substr(0, 1500);
  const std::string application = text_of("WOPA.TXA").substr(0, 1500);
  // Nothing is compared: the test passes when neither reader throws or crashes on any of the 1501
  // prefixes, the empty one included.
  for (std::size_t size = 0; size <= 1500; ++size) {
    dictionary_rows(std::string_view(dictionary).substr(0, size));
    function_rows(std::string_view(application).substr(0, size));
  }
}

TEST_F(Dictionary, ATextThatEndsInsideAFileIsRefused) {
  const std::vector<std::string> lines = {"B FILE,DRI", "K KEY(B:X)", "Record RECORD", "G GROUP",
                                          "X LONG",     " END",       " END",          " END"};
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('VIEJO')");
  std::string text = "A FILE,DRIVER('X')\nRecord RECORD\nX LONG\n END\n END\n";
  for (const std::string& line : lines) {
    // The file is written without the line's end, so that B FILE,DRI is cut in the middle of a
    // word; the next line completes it for the following round.
    put_file("a.txd", text += line);
    text += text.ends_with("DRI") ? "VER('X')\n" : "\n";
    // The last of the three END lines closes B's FILE. Before that even A, which is complete,
    // isn't stored.
    const bool whole = &line == &lines.back();
    const std::string told = play("call vask:Genarch\ntype ?InputFileName a.txd\npress Generar\nanswer ok");
    EXPECT_EQ(contains(told, "incompleto"), !whole) << text;
    EXPECT_EQ(query("SELECT ARCHIVO FROM VRF ORDER BY 1"), whole ? "A\nB" : "VIEJO") << text;
  }
}

TEST_F(Dictionary, AFunctionTextCutAnywhereStoresWholeFunctionsOrNothing) {
  scratch_.copy_sample();
  const std::string whole = text_of("WOPA.TXA");
  const auto functions = [] { return query("SELECT NOMBRE_F, DESCRIPCION, PROTOTIPO, EXPLICACION FROM FRF"); };
  play("call vask:GenFun\ntype ?InputFileName WOPA.TXA\npress Generar");
  const std::string all = functions();
  ASSERT_THAT(all, HasSubstr("NombreCompleto"));

  for (std::size_t size = 0; size < whole.size(); size += 11) {
    // An import that stores anything replaces VIEJA, so each round puts it back.
    run_sql("DELETE FROM FRF");
    run_sql("INSERT INTO FRF (NOMBRE_F) VALUES ('VIEJA')");
    put_file("cut.txa", whole.substr(0, size));
    auto text = LineReader::open("cut.txa");
    const ImportCount count = import_functions(*text);
    const std::string stored = functions();
    if (count.stored == 0) {
      EXPECT_EQ(stored, "VIEJA|||") << size;
    } else {
      EXPECT_FALSE(count.cut_short);
      // The newline makes the match end with a row, so a field cut short can't pass as the start
      // of a longer one. It also asks that a cut text store fewer functions than the whole.
      EXPECT_TRUE(all.starts_with(stored + '\n')) << size << '\n' << stored;
    }
  }
  put_file("cut.txa", whole.substr(0, 1000));
  EXPECT_THAT(play("call vask:GenFun\ntype ?InputFileName cut.txa\npress Generar\nanswer ok"),
              HasSubstr("El archivo está incompleto|Los registros anteriores se conservan"));
}

// A lone CR ends a line, as old editors wrote them, and a key before any file is stored with no file's code.
TEST_F(Dictionary, ImportsReadLinesThatEndInALoneCr) {
  scratch_.copy_sample();
  const auto rows = [] {
    return concat(query("SELECT ARCHIVO, CNS, LLAVE_K FROM VRK"), '\n',
                  query("SELECT ARCHIVO, CNS, NOMBRE_C FROM VRH ORDER BY 1, 2"), '\n',
                  query("SELECT NOMBRE_F, PROTOTIPO, EXPLICACION FROM FRF ORDER BY 1"));
  };
  std::string dictionary = "K KEY(X:A)\r\nF LONG\r\nA FILE,DRIVER('X')\r\nRecord RECORD\r\nX LONG\r\n";
  for (int field = 0; field < 3'000; ++field) dictionary += concat('F', field, " LONG ! más de una línea entera\r\n");
  dictionary += " END\r\n END\r\n";
  const std::string functions = text_of("WOPA.TXA");
  const std::string script =
      "call vask:Genarch\ntype ?InputFileName a.txd\npress Generar\nanswer ok\n"
      "call vask:GenFun\ntype ?InputFileName a.txa\npress Generar\nanswer ok";
  const auto old_rows = [] {
    run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('VIEJO')");  // so that each import asks first
    run_sql("INSERT INTO FRF (NOMBRE_F) VALUES ('VIEJA')");
  };
  old_rows();
  put_file("a.txd", dictionary);
  put_file("a.txa", functions);
  play(script);
  const std::string with_cr_lf = rows();
  // F, X and the 3000 numbered fields.
  EXPECT_EQ(query("SELECT COUNT(*) FROM VRH"), "3002");
  EXPECT_THAT(with_cr_lf, testing::StartsWith("|0|K\n|1|F\nA|1|X\nA|2|F0\n"));
  EXPECT_THAT(with_cr_lf, HasSubstr("NombreCompleto"));

  // The second round starts from the same rows as the first, so that the script's answers meet the
  // same boxes.
  for (const char* table : {"VRF", "VRK", "VRH", "FRF"}) run_sql(concat("DELETE FROM ", table));
  old_rows();
  // The lines now hold no LF, so a reader that splits on LF alone would find one line.
  put_file("a.txd", replace_all(dictionary, "\r\n", "\r"));
  put_file("a.txa", replace_all(functions, "\r\n", "\r"));
  play(script);
  EXPECT_EQ(rows(), with_cr_lf);
}

TEST_F(Dictionary, AnImportReadsUnicodeAndRefusesWhatIsNoText) {
  using namespace std::string_literals;
  // UTF-16 with its byte order mark, low byte first: F becomes 46 00.
  std::string unicode = "\xFF\xFE";
  for (const char letter : "F FILE,DRIVER('X')\r\nRecord RECORD\r\nX LONG\r\n END\r\n END\r\n"s) {
    if (letter != '\0') unicode += {letter, '\0'};
  }
  // The s suffix keeps the zero bytes, at which a plain literal would end. \x7F stands apart
  // because the E of ELF would be read as one more hex digit.
  const std::pair<std::string, std::string> files[] = {{unicode, "F"},
                                                       {"\x7F"
                                                        "ELF\0\0\x01"s,
                                                        "VIEJO"}};
  for (const auto& [bytes, stored] : files) {
    run_sql("DELETE FROM VRF");
    run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('VIEJO')");
    put_file("a.txd", bytes);
    const std::string told = play("call vask:Genarch\ntype ?InputFileName a.txd\npress Generar\nanswer ok");
    EXPECT_EQ(query("SELECT ARCHIVO FROM VRF"), stored) << told;
    EXPECT_EQ(contains(told, "a.txd no es un texto que se pueda leer|No se cambió nada"), stored == "VIEJO");
  }
}

TEST_F(Dictionary, AFailedImportIsToldAndLeavesTheOldRows) {
  scratch_.copy_sample();
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('VIEJO')");
  run_sql("INSERT INTO VRH (ARCHIVO) VALUES ('VIEJO')");
  run_sql("INSERT INTO FRF (NOMBRE_F) VALUES ('VIEJA')");
  const auto rows = [] {
    return query(
        "SELECT ARCHIVO FROM VRF UNION ALL SELECT ARCHIVO FROM VRH UNION ALL SELECT NOMBRE_F FROM FRF ORDER BY 1");
  };

  for (const char* import : {"Genarch\ntype ?InputFileName nomina.txd", "GenFun\ntype ?InputFileName WOPA.TXA"}) {
    // Taken for each import: the first, once it succeeds, replaces VIEJO, while VIEJA waits for
    // the second.
    const std::string before = rows();
    // Each round fails one operation later. When a fault is no longer struck, the import has run
    // to its end, and its success ends the loop.
    for (int nth = 1;; ++nth) {
      const Fault fault = fail_operation(nth);
      const std::string transcript = play(concat("call vask:", import, "\npress Generar\nanswer ok\nanswer continue"));
      if (!fault.struck()) break;
      EXPECT_THAT(transcript, testing::ContainsRegex("injected fault|Error de lectura"));
      EXPECT_EQ(rows(), before);
    }
  }
  EXPECT_THAT(rows(), Not(HasSubstr("VIEJ")));
}

TEST_F(Dictionary, PickersLeaveTheirChoiceInTheBuffers) {
  run_sql("INSERT INTO VRF (ARCHIVO, INDINFOTIPO) VALUES ('EMP', ''), ('INF', '1'), ('OFI', '0')");
  run_sql(
      "INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C) VALUES ('EMP', 1, 'SEXO'), ('EMP', 2, 'AREA'), ('OFI', 1, 'NIVEL'), "
      "('OFI', 2, 'COD')");
  const auto pick = [this](std::string_view script) { return play(concat("request select\n", script)); };

  // Small letters and trailing blanks must not keep it from finding EMP.
  plt.primario = "emp  ";
  EXPECT_THAT(pick("call Quor:SlcVRH\nkey z\nkey enter"), HasSubstr("completed"));
  EXPECT_EQ(vrh.nombre_c.str(), "SEXO");

  pick("call Quor:SlcVRFVRH\ntype ?VRF:ARCHIVO o\nrow ?VRH NIVEL\npress Seleccionar");
  EXPECT_EQ(concat(vrf.archivo, ':', vrh.nombre_c), "OFI:NIVEL");

  // INF alone has the mark '1', so it is the row that the double click finds; EMP is blank and OFI
  // has '0'.
  pick("call Quor:SlcinfVRF\ndouble ?VRF");
  EXPECT_EQ(vrf.archivo.str(), "INF");
  EXPECT_THAT(pick("call Quor:SlcInfVRH\npress Seleccionar"), HasSubstr("cancelled"));  // it has no fields
  EXPECT_THAT(play("request view\ncall Quor:SlcVRF\nshow\ndouble ?VRF"),
              Not(testing::ContainsRegex("Seleccionar|completed")));
}

TEST_F(Dictionary, IncludeFilesStopAtTheFirstFailureWithOneBoxForTheFolder) {
  // Fails each write as a read-only file system does, whatever the folder allows.
  struct ReadOnly : Disk {
    void write(const Descriptor& /*file*/, const std::string& path, std::string_view /*bytes*/) override {
      throw FileError(path, EROFS);
    }
  } read_only;
  put_file("archivo", "");
  put_file("carpeta/.keep", "");
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('A'), ('B'), ('C')");
  const struct {
    const char* folder;
    Disk* disk;
    const char* reason;
  } cases[] = {
      {"falta/", nullptr, "Ruta no encontrada"},
      {"archivo/", nullptr, "es el de un archivo, no el de una carpeta"},
      {"carpeta/", &read_only, "Acceso denegado"},
  };
  for (const auto& [folder, disk, reason] : cases) {
    run_sql("DELETE FROM VSV");
    run_sql("INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('PthFilInc', ?)", {folder});
    use_disk(disk);
    const std::string transcript = play("call VASK:GENINC\nanswer ok\nanswer ok\nanswer ok");
    // The disk is put back before the checks, so the next case and list_folder() see the usual
    // one.
    use_disk(nullptr);
    // Three files would fail alike; one message line shows that the run ended at the first.
    EXPECT_THAT(split(transcript, "\n"), testing::Contains(testing::StartsWith("message ")).Times(1)) << transcript;
    EXPECT_THAT(transcript, AllOf(HasSubstr(concat(reason, ": ", folder, '-')), HasSubstr("return VASK:GENINC")));
  }
  EXPECT_TRUE(list_folder("carpeta/*.Inc").empty());

  run_sql("DROP TABLE VRK");  // a refusal that every file meets
  const std::string transcript = play("call VASK:GENINC\nanswer continue\nanswer continue\nanswer continue");
  EXPECT_THAT(split(transcript, "\n"), testing::Contains(testing::StartsWith("stop ")).Times(1)) << transcript;
  EXPECT_THAT(transcript, HasSubstr("return VASK:GENINC"));
}

// Each failure once, with the file that refuses and why.
TEST_F(Dictionary, IncludeFilesNameWhatRefusesOncePerRun) {
  run_sql("INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('PthFilInc', 'inc/')");
  put_file("inc/.keep", "");
  std::string codes;
  // Gives ('B/0'), ('B/1') and on to ('B/29'); the slash makes each invalid as a file name. The
  // message lists them in text order, so B/10 follows B/1.
  for (int number = 0; number < 30; ++number) codes += concat(number == 0 ? "" : ", ", "('B/", number, "')");
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES " + codes);
  const std::string unnamed = play("call VASK:GENINC");
  EXPECT_THAT(split(unnamed, "\n"), testing::Contains(testing::StartsWith("message ")).Times(1)) << unnamed;
  EXPECT_THAT(unnamed, HasSubstr("ERRORNombre de archivo no válido: B/0, B/1, B/10, "));

  run_sql("DELETE FROM VRF");
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('RELOJ')");
  play("call VASK:GENINC");  // the module's own file, which it may replace
  const auto before = read_file("inc/RELOJ.Inc");
  // The new properties would change the file's text, so equal bytes afterwards show that nothing
  // was written.
  run_sql("UPDATE VRF SET PROPIEDAD = 'File,Pre(REL)'");
  std::filesystem::permissions("inc/RELOJ.Inc", std::filesystem::perms::owner_read);
  EXPECT_THAT(play("call VASK:GENINC"), HasSubstr("ERRORAcceso denegado: inc/RELOJ.Inc-13"));
  EXPECT_EQ(read_file("inc/RELOJ.Inc"), before);
  // Only when the workspace keeps its data in this file is there a target for the link. The link's
  // path is read from inc/, hence the `../`.
  if (file_exists("quor.db")) {
    std::filesystem::remove("inc/RELOJ.Inc");
    std::filesystem::create_symlink("../quor.db", "inc/RELOJ.Inc");
    EXPECT_THAT(play("call VASK:GENINC"), HasSubstr("ERROREl archivo es un enlace a otro: inc/RELOJ.Inc-40"));
  }
  run_sql("UPDATE VSV SET VALOR = '/proc/' WHERE IDVARIABLE = 'PthFilInc'");
  EXPECT_THAT(play("call VASK:GENINC"), HasSubstr("ERRORLa carpeta no admite archivos nuevos: /proc/-2"));
}

}  // namespace
}  // namespace quor
