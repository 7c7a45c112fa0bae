// Every exported procedure, run through the real host on the sample workspace.

#include <filesystem>
#include <set>

#include "frame/exports.h"
#include "platform/system/programs.h"
#include "platform/system/text.h"
#include "support/server.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

// One way to reach one window. A procedure may have several visits, as vask:BrwPLT does for two
// kinds of policy.
struct Visit {
  const char* procedure;
  // Matched as the start of what `show` prints after its name, so it may be shorter than the real
  // title.
  const char* title;
  std::string route;           // script lines between ";" that lead to the window; none: the host calls it
  // Checked both ways: a listed button that begins to do something fails the test as well.
  std::set<std::string> idle;  // buttons that are meant to do nothing
};

// The result ends in ";" when nothing follows. That only adds a blank line to the script, which
// the host skips.
std::string on_policy(const char* code, std::string_view then = {}) {
  return concat("call vask:BrwPLT;row ?Browse:1 ", code, ';', then);
}

std::string from_tools(const char* button) { return concat("call vask:config;press ", button); }
// The request comes before the call, so that the window opens for choosing a row and not for
// upkeep.
std::string picking(const char* call) { return concat("request select;call ", call); }

// Built anew on each call. It feeds the parameterized test as well as the two tests that need the
// names of all procedures.
std::vector<Visit> visits() {
  // The shared beginnings end in ";" so that further steps can be appended directly.
  const std::string on_employees = "call vask:BrwVRF;row ?VRF EMP;";
  const std::string counter = on_policy("LISTA", "press ?Insert;type ?PLX:RELACION Contador;press ?Button6;");
  const std::string query = on_policy("IMNOV", "press ?Change:3;press ?Button6;");
  const std::string infotype = on_policy("MULTI", "press ?Change;press ?Button5;");
  const std::string words = "call Zeb:WinMnuCatloga;press ?Button4;choose Conectores;";
  const std::string record_type = "type ?LOC:TPREG ninguno";
  // Forms are mostly reached through the buttons of the window that owns them, because they need a
  // current row there. Routes therefore depend on the rows of the sample workspace: a policy or
  // file renamed there breaks them.
  return {
      {"vask:config", "Configuración",
       "sql DELETE FROM VSV;sql INSERT INTO VSV (IDVARIABLE, VALOR) VALUES ('PthFilInc', 'no\\');call vask:config"},
      {"vask:Genarch", "Generación de Archivos", from_tools("?Button2")},
      {"vask:GenFun", "Generación de Funciones", from_tools("?Button4")},
      {"vask:BrwFRF", "Funciones", picking("vask:BrwFRF")},
      {"vask:FrmFRF", "Registro de Funciones", "call vask:BrwFRF;press Cambiar"},
      {"vask:BrwVRF", "Archivos", on_employees},
      {"vask:FrmVRF", "Registro de Archivos", on_employees + "press ?Change:3"},
      {"Vask:FrmVRK", "Registro de llaves de archivos", on_employees + "press ?Change"},
      {"vask:FrmVRH", "Registro de Campos de Archivos", on_employees + "press ?Change:2"},
      {"Quor:SlcVRF", "Consultar Archivos", picking("Quor:SlcVRF")},
      {"Quor:SlcinfVRF", "Consultar Infotipos", picking("Quor:SlcinfVRF")},
      {"Quor:SlcVRFVRH", "Consultar Campos de Archivos", picking("Quor:SlcVRFVRH")},
      {"Quor:SlcVRH", "Consultar Campos del Archivo", on_policy("IMNOV", "press ?Change;press ?CallLookup")},
      {"Quor:SlcInfVRH", "Consultar Campos del Infotipo", infotype + "press ?CallLookup:3"},
      {"Vask:Rptstruc", "Vista", "call Vask:Rptstruc;press Aceptar"},

      {"vask:BrwPLT", "Documento", on_policy("CARTA")},
      {"vask:BrwPLT", "MultiImportacion", on_policy("MULTI", record_type)},
      {"Quor:SlcPLT", "MultiImportacion", picking("Quor:SlcPLT;row ?Browse:1 MULTI;") + record_type},
      {"Quor:BrwPLT_TAG", "Políticas"},
      {"vask:FrmPLT", "Registro de Politicas", on_policy("IMNOV", "press ?Change:3")},
      {"vask:FrmPLTf", "Registro Programa Fuente por Politica", on_policy("PRIMA", "press ?Button11")},
      {"Vask:BrwPLM", "Modulos", on_policy("PRIMA", "press ?Button10")},
      {"vask:FrmPLM", "Registro de Modulos", on_policy("PRIMA", "press ?Button10;press Cambiar")},
      {"vask:utiltarios", "Utilitarios de Politicas", on_policy("IMNOV", "press ?Button12")},
      {"vask:fuente", "Codigo Fuente", "call vask:fuente;press ?LookupFile;choose Nomina.Mdl"},
      {"vask:Modelo", "Bucar Modelo de Importación", on_policy("IMNOV", "press ?Button12;press ?Button3")},
      {"VAsk:WdwDupFCT", "Duplicación General", on_policy("IMNOV", "press ?Button12;press ?Button4")},
      {"Quor:AyudaPLT", "Ayudas de Politicas", on_policy("PRIMA", "press ?Help")},
      {"VAsk:WdwPry", "Procesamiento del Proyecto", on_policy("PRIMA", "press ?BtnProyecto")},
      {"Quor:GenMdls", "Reconstruccion de Modelos", from_tools("?Button9")},

      {"Vask:FrmFCC", "Registro de Campos de Documentos", on_policy("CARTA", "press ?Insert")},
      {"Quor:frmPLXexc", "Registro de Campos para Interface Excel", on_policy("LISTA", "press ?Change")},
      {"Vask:FrmEXI", "Registro de Campos", on_policy("IMNOV", "press ?Change")},
      {"jux:FrmPll", "Registro Campos de Plantillas",
       on_policy("FICHA", "press ?Change;type ?PLX:VALIDACION En un Archivo")},
      {"vask:frmWAC", "Actualizar Campos de Archivos",
       on_policy("TARIF", "press ?Change;type ?PLX:VALIDACION En un Archivo")},
      {"jux:FrmPLR", "Registro de Restricciones", on_policy("TOPES", "press ?Change")},
      {"Quor:WinSlcFun", "Funciones de Documentos", "call Quor:WinSlcFun;row ?QFMT Funciones para Documentos;key end"},
      {"Quor:winSlcQQUERY", "Campos Utilizables en Query", query},
      {"Quor:FrmQQUERY", "Registro Campos del Query", query + "press ?Button1"},
      {"Quor:SlcQVRF", "Archivos del Sistema", "call Quor:SlcQVRF EMP,OFI"},
      {"Quor:winSlcQVRF", "Archivos del Sistema", counter},
      {"Quor:FrmQVRF", "Prioridad de Archivos", counter + "press ?Button1"},
      {"Quor:slcReferencia", "Consultar Oficios", "call Quor:slcReferencia EMP|Oficio"},
      {"Quor:WinPegarCampos", "Campos de Combinacion"},
      {"jux:FrmMExi", "Registro de Campos de MultiImportacion", on_policy("MULTI", "press ?Change")},
      {"Quor:WinRegInfo", "Definicion de  Infotipos", infotype},
      {"Quor:FrmQVRK", "Registro Campos de LLaves", infotype + "press ?Button7"},
      {"Quor:FrmQVRHI", "Registro Campos Relacionados ", infotype + "press ?Button8;type ?QVRHI:TPREGLA PegarCampos"},

      {"vask:GenVar", "Generación de Variables de Trabajo", from_tools("?Button6")},
      {"Quor:CreaCVR", "Buscar LeerVsv en *.Clws de Raiz",
       "call vask:GenVar;type ?LOC:TIPOWRK Variables;press Generar;type ?GLO:MDLS .\\fuentes;press Invertir Marcas"},
      {"Quor:GenAPR", "Generacion de Procedimientos", from_tools("?Button4:2")},
      {"vask:BrwWRK", "Variables de Trabajo", from_tools("?Button7")},
      {"vask:FrmWRK", "Registro de Variables de Trabajo", "call vask:BrwWRK;press Cambiar"},
      {"Quor:RptWRK", "Report Progress...", "call vask:BrwWRK;press Imprime;press Aceptar"},

      {"Zeb:WinMnuCatloga", "Menu de Catalogacion", "", {"?Button2", "?Button3", "?Button9", "?Button7", "?Button10"}},
      {"Quor:BrwDKCT", "Registro de Conector", words},
      {"Quor:FrmDKCT", "Registro de Conector", words + "press Cambiar"},
      {"Quor:ImpDKCT", "Importacion de Conector", words + "press ?Button7"},
      {"Quor:WinConversion", "Conversion de Documentos", "call Zeb:WinMnuCatloga;press ?Button6;press Invertir Marcas"},
      {"Quor:BrwDKFT", "Fuentes de Catalogacion"},
      {"Quor:FrmDKFT", "Registro de Fuentes", "call Quor:BrwDKFT;press ?Change:3"},
      {"Quor:FrmDKTG", "Registro de Tags", "call Quor:BrwDKFT;press ?Change"},
  };
}

// These open no window, so no visit can cover them. They are still called in the test of rights
// and counted among the exports.
constexpr const char* without_window[] = {"VASK:GENINC",  "VASK:GENCLWPLM", "ANALIZARMACRO", "VASK:GENCLWFCT",
                                          "VASK:OGENPRJ", "VASK:OGENCLA",   "VASK:WINUPDATE"};

TEST(Exports, AreAllVisited) {
  std::set<std::string> procedures(std::begin(without_window), std::end(without_window));
  for (const Visit& visit : visits()) procedures.insert(visit.procedure);
  // 61 different procedures in the visits and 7 without a window. The set compares spelling
  // exactly, so a name must be written with the same capitals in each of its visits. A new export
  // needs a visit or a place in the list above, and a higher count here.
  EXPECT_EQ(procedures.size(), 68);
  // The lookup takes the name in upper case with "@F" after it, and gives null for a name that it
  // doesn't know.
  for (const std::string& name : procedures) EXPECT_NE(quor_export((upper(name) + "@F").c_str()), nullptr) << name;
}

// In what `show` prints, a usable button is a name and a text, and no more.
std::vector<std::string> buttons_in(const std::string& shown) {
  std::vector<std::string> names;
  for (const std::string& line : split(shown, "\n")) {
    // A line with " =" shows a value or a state after the name, so it is left out.
    const bool has_text = line.starts_with("  ?") && line.ends_with('"') && !contains(line, " =");
    // In `  ?Button2 "Archivos"` the search from position 2 finds the space at 10, so 8 characters
    // are taken: "?Button2".
    if (has_text) names.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return names;
}

// Runs the host as a separate process on the test's own workspace and database. The member
// functions compare transcripts, so the same script must give the same text twice.
class EveryWindow : public Workspace, public testing::WithParamInterface<Visit> {
 protected:
  // The transcript, less a report's date and time, and then the host's complaint if it has one.
  std::string run_host(const std::string& script, bool widgets = false) const {
    // Every ";" becomes a line break, even one inside an SQL statement, so routes can't contain
    // one for another purpose. The names of the three working files begin with a dot, which keeps
    // them out of workspace_state.
    put_file(".script", replace_all(script, ";", "\n"));
    Program host{.arguments = {"env", "QT_QPA_PLATFORM=offscreen", QUOR_BUILD_DIR "/quor-host", "--db",
                               scratch_.database_url(), "--script", ".script"},
                 .output = ".transcript",
                 .errors = ".errors"};
    if (widgets) host.arguments.emplace_back("--widgets");
    // A host that doesn't end in two minutes gives -1, which matches neither of the statuses
    // expected below.
    const int status = run_program(host, std::chrono::minutes(2)).value_or(-1);
    // Status 1 goes together with a complaint from the host, and 0 with none. A script that stops
    // at an open question is thus no failure here; the callers look for the complaint in the
    // returned text.
    EXPECT_EQ(status, static_cast<int>(text_of(".errors").starts_with("quor-host: "))) << text_of(".errors");
    // In a build with sanitizers their reports come out on standard error, and would otherwise go
    // unnoticed when the status is right.
    EXPECT_THAT(text_of(".errors"), Not(testing::ContainsRegex("Sanitizer|runtime error")));
    std::vector<std::string> lines = split(text_of(".transcript") + text_of(".errors"), "\n");
    // Two runs of one route are compared for equality, and these two lines of a report change with
    // the clock.
    std::erase_if(
        lines, [](const std::string& line) { return contains(line, "| Fecha : |") || contains(line, "| Hora : |"); });
    return join(lines, "\n");
  }

  // Any answer will do: a window, a box, a question that the script leaves open, or a change in what is shown.
  bool does_something(const std::string& route, const std::string& button) const {
    // The marks cut the transcript into four stages: the way to the window, what it shows, what
    // the press causes together with what is shown then, and the rest. A dead button leaves the
    // second and third equal.
    const std::vector<std::string> stages = split(
        run_host(concat(route, ";sql SELECT '§';show;sql SELECT '§';press ", button, ";show;sql SELECT '§'")), "§\n");
    // Fewer than four stages mean that the script stopped before the last mark, as it does at a
    // question without an answer. This test must come first, since it guards the indexes after it.
    // An unanswered file box is reported only after the last mark, so it is looked for in the
    // fourth stage.
    return stages.size() < 4 || stages[1] != stages[2] || contains(stages[3], "falta «choose»");
  }

  // Files, less the script's own, and then every row of every table.
  static std::string workspace_state() {
    // One long text, so that two states can be compared with a single equality.
    std::string state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
      const std::string name = entry.path().string();
      // The database files are skipped because their bytes may change without a change in any row.
      // The rows themselves are added below.
      if (name.starts_with("./.") || name.starts_with("./quor.db")) continue;
      // Links and folders count by name alone, so nothing outside the workspace is read through a
      // link.
      state +=
          concat(name, '\n', entry.is_symlink() || !entry.is_regular_file() ? "" : read_file(name).value_or(""), '\n');
    }
    // With no server configured the tests run on SQLite, otherwise on PostgreSQL. Each keeps its
    // list of tables in a place of its own.
    const std::string tables = test_server().empty()
                                   ? "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"
                                   : "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1";
    for (const std::string& table : split(query(tables), "\n")) {
      if (!table.empty()) state += concat(table, '\n', query("SELECT * FROM " + table), '\n');
    }
    return state;
  }
};

// Goes from the window to its buttons and then to the refusal. The rights are withdrawn last,
// because every earlier step needs them.
TEST_P(EveryWindow, OpensOnBothScreensHasNoDeadButtonAndNeedsRights) {
  const Visit& visit = GetParam();
  const std::string route = visit.route.empty() ? concat("call ", visit.procedure) : visit.route;
  load_sample();

  const std::string transcript = run_host(route + ";show");
  // Stops the test here when the route led elsewhere, since the buttons of another window would
  // say nothing about this one.
  ASSERT_THAT(transcript, HasSubstr(concat("\nshow ", visit.title)));
  EXPECT_THAT(transcript, Not(testing::ContainsRegex("\nstop |quor-host: ")));
  // The same script with real widgets must tell exactly the same story, so neither screen can show
  // or do something that the other doesn't.
  EXPECT_EQ(run_host(route + ";show", true), transcript);

  for (const std::string& button : buttons_in(transcript)) {
    // Each button gets a host of its own that walks the route again, so windows opened by one
    // press don't stand in the way of the next. What a press saves in the database does remain for
    // the later ones.
    EXPECT_NE(does_something(route, button), visit.idle.contains(button)) << button;
  }

  // A report asks for its destination before it checks the rights.
  run_sql("UPDATE QYVUSR SET TITULAR = 0");
  const bool is_report = contains(visit.procedure, ":Rpt");
  // The procedure is called directly, not by its route, since the refusal of an earlier window
  // would hide its own.
  const std::vector<std::string> refused =
      split(run_host(concat("call ", visit.procedure, is_report ? ";press Aceptar" : "")), "\n");
  // The whole transcript must be the refusal and the cancelled return. For a report the line of
  // its destination window comes first and is passed over. The empty string at the end comes from
  // splitting after the last line break.
  EXPECT_THAT(std::span(refused).subspan(is_report ? 1 : 0),
              testing::ElementsAre(concat("message Seguridad: No tiene derecho a ejecutar ", visit.procedure),
                                   concat("return ", visit.procedure, " cancelled"), ""));
}

// A host may call any export by itself: one that has no window asks for the right of the window that it serves.
TEST_F(EveryWindow, WithNoRightNoExportWritesARowOrAFile) {
  load_sample();
  // With these rows gone, only ownership still gives a right, and the script takes that away once
  // the policy has been read.
  run_sql("DELETE FROM QYVPRC");
  // The owner leaves a policy in the buffer, and then holds no right either.
  const std::string first = "call vask:BrwPLT;row ?Browse:1 PRIMA;press Salir;sql UPDATE QYVUSR SET TITULAR = 0";
  // The transcript is taken first, then ownership is given back. The next run can thus open the
  // browse again, and both states hold the same value in that row.
  const auto state_after = [this](const std::string& script) {
    const std::string transcript = run_host(script);
    run_sql("UPDATE QYVUSR SET TITULAR = 1");
    return std::pair(transcript, workspace_state());
  };
  std::set<std::string> procedures(std::begin(without_window), std::end(without_window));
  for (const Visit& visit : visits()) procedures.insert(visit.procedure);
  std::string script = concat(first, ";call Quor:GenAPR Procedimientos|fuentes||0|1|1");  // its road without a window
  for (const std::string& name : procedures)
    script += concat(";call ", name, contains(name, ":Rpt") ? ";press Aceptar" : "");

  // The baseline is the state after the opening steps alone. Whatever signing in and browsing
  // write is then in both states, and a difference can come only from the calls that follow.
  const std::string before = state_after(first).second;
  const auto [transcript, after] = state_after(script);
  EXPECT_EQ(after, before);
  // A refused call must not break off the script, or the procedures after it would go untested.
  EXPECT_THAT(transcript, Not(HasSubstr("failed at")));
  // One refusal for each procedure and one for the extra call of Quor:GenAPR with arguments: 68 +
  // 1 = 69. A lower count means that some export ran, or stopped, without asking for its right.
  EXPECT_EQ(std::ranges::count(split(transcript, "\n"), true,
                               [](const std::string& line) { return line.starts_with("message Seguridad: No tiene"); }),
            procedures.size() + 1)
      << transcript;
  // Those without a window must also report themselves as cancelled, so that a host can tell
  // refusal from success.
  for (const char* name : without_window) EXPECT_THAT(transcript, HasSubstr(concat("\nreturn ", name, " cancelled")));
}

// GoogleTest finds this by the type of its argument and uses it to name a failing visit. It has to
// stay in the namespace of Visit.
void PrintTo(const Visit& visit, std::ostream* out) { *out << visit.procedure << ' ' << visit.title; }

INSTANTIATE_TEST_SUITE_P(Sample, EveryWindow, testing::ValuesIn(visits()));

}  // namespace
}  // namespace quor
