// Ways round the rights, and the rights editor's dealings with its tables.

#include "platform/suite/tables/rights.h"

#include <sstream>

#include "platform/suite/qyv55.h"
#include "platform/ui/scripted/scripted_screen.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

// Opens the rights editor over vask:BrwFRF. It is written for run, which turns each ";" into a
// line break, and ends with one so that further steps can be appended.
constexpr std::string_view editor = "call vask:BrwFRF;key alt+f12;answer yes;";

class Accounts : public Workspace {
 protected:
  // Its lines stand between ";".
  std::string run(std::string_view script) { return play(replace_all(script, ";", "\n")); }

  // Each grant is a procedure, which "+" or "?" follows for the right to change, or only to view.
  static void grant(std::string_view user, std::string_view grants) {
    // "vask:BrwFRF+" is stored as vask:BrwFRF with the right to change. In a word without a mark
    // find_first_of finds nothing, and substr then takes the whole word.
    for (const std::string& word : split(grants, " ")) {
      Qyvprc::table.add({user, "NOMINA", word.substr(0, word.find_first_of("+?")), 1, 0, word.ends_with('+'), 0,
                         word.ends_with('?')});
    }
  }

  static std::string grants() {
    // A_ADI, the fourth column, settles the order where the database sorts two names such as ana
    // and ANA as equal.
    return query("SELECT USUARIO, PROCEDIMIENTO, EJECUTA, A_ADI, A_MOD FROM QYVPRC ORDER BY 1, 2, 4");
  }
};

TEST_F(Accounts, EveryWayRoundARightIsRefused) {
  load_sample();
  // The copy has to come before the update on the next line: a case that managed to load it would
  // bring the earlier descriptions back, and data() would differ.
  run("call vask:config;press ?Button10;choose copia.tud");
  run_sql("UPDATE FRF SET DESCRIPCION = 'posterior'");
  const auto data = [] {
    std::string all;
    for (const char* table : {"PLT", "PLX", "FRF", "QYVUSR", "QYVPRC"})
      all += query(concat("SELECT * FROM ", table, " ORDER BY 1, 2, 3"));
    return all;
  };
  const std::string owner = qyv.usuario;
  // The owner's name in the other letter case, which has to count as a different user without the
  // owner's rights.
  const std::string twin = upper(owner) == owner ? lower(owner) : upper(owner);
  const std::string functions = "call vask:BrwFRF;";
  const std::string infotype = "call vask:BrwPLT;row ?Browse:1 MULTI;press ?Change;press ?Button5;";
  struct Case {
    std::string user;
    const char* grants;
    std::string script;
    const char* told;
  };
  const Case cases[] = {
      {"a", "vask:config?", "call vask:config;press ?Button10", "No tiene derecho a ejecutar Pram:BrwImpExpVRF"},
      {"b", "vask:config+ Pram:BrwImpExpVRF", "call vask:config;press ?Button11", "No tiene derecho a modificar"},
      {"c", "vask:BrwPLT? vask:FrmPLTf?",
       "call vask:BrwPLT;row ?Browse:1 PRIMA;press Programa Fuente;type ?PLT:INSTRUCCION x;show;press Aceptar",
       "View Record"},
      {"d", "vask:BrwFRF+ vask:FrmFRF?", functions + "press Cambiar;type ?FRF:DESCRIPCION x;show;press Aceptar",
       "View Record"},
      {"e", "vask:BrwFRF? vask:FrmFRF?", functions + "press Salir;request delete;call vask:FrmFRF;show", "View Record"},
      {"f", "vask:BrwPLT+ jux:FrmMExi? Quor:WinRegInfo?", infotype + "show;press Aceptar", "[read-only]"},
      {"g", "vask:BrwPLT+ jux:FrmMExi+ Quor:WinRegInfo+ Quor:FrmQVRK?",
       infotype + "press ?Button7;type ?QVRK:CAMPOREL;show;press Aceptar", "[read-only]"},
      {"h", "Quor:FrmQVRF?", "call Quor:FrmQVRF;press Aceptar", "return Quor:FrmQVRF cancelled"},
      {"i", "vask:BrwFRF QYV045?", concat(editor, "show;key enter"), "\"Modificar\" = 0 [disabled]"},
      {"I", "", functions, "No tiene derecho a ejecutar vask:BrwFRF"},
      {twin, "", functions, "No tiene derecho a ejecutar vask:BrwFRF"},
  };
  for (const Case& c : cases) {
    // The grant goes in before the tables are read, because QYVPRC is one of them and the new rows
    // would count as a change.
    grant(c.user, c.grants);
    const std::string before = data();
    qyv.usuario = c.user;
    // A script that failed at a step would not have tried the way round at all, so the refusal
    // alone isn't enough.
    EXPECT_THAT(run(c.script), AllOf(HasSubstr(c.told), Not(HasSubstr("failed at")))) << c.user;
    EXPECT_TRUE(data() == before) << c.user;
  }
}

TEST_F(Accounts, TheEditorMakesNoOwner) {
  // Alt+F11 stores what is being typed, and doesn't leave the entry.
  class Typist : public ScriptedScreen {
    using ScriptedScreen::ScriptedScreen;
    // Turns an accepted entry into one that is merely edited, so the next key arrives while the
    // entry still holds the text.
    std::vector<Event> perform(Window& /*window*/, const Event& intended) override {
      Event event = intended;
      if (event.type == Event::Type::accepted) event.type = Event::Type::edited;
      return {event};
    }
  };
  std::ostringstream transcript;
  Typist typist(Script({"type ?LOC:USUARIO eva", "key alt+f11", "type ?LOC:GRUPOUSUARIO NOM", "key enter"}), {},
                transcript);
  use_screen(&typist);
  // The editor is called directly here and not from the browse, so the test names the procedure
  // itself.
  qyv.proceso = Text<25>("vask:BrwFRF");
  o_verifi(qyv.usuario, qyv.aplicacion, "QYV045");
  qyv045({});
  // The screen is a local object, so it is taken out of use before it goes out of scope.
  use_screen(nullptr);
  EXPECT_EQ(query("SELECT USUARIO, GRUPO, TITULAR FROM QYVUSR ORDER BY 3"), "eva|NOM|0\n" + qyv.usuario + "|ADM|1");
}

TEST_F(Accounts, TheEditorKeepsEveryEditUntilItIsAccepted) {
  // The steps leave ana for luis and come back, and leave the group NOM for ADM, so an edit that
  // was dropped on the way would be missing from the rows below.
  const std::string edits = concat(editor,
                                   "type ?LOC:USUARIO ana;type ?LOC:EJECUTA 1;type ?LOC:USUARIO luis;"
                                   "type ?LOC:EJECUTA 1;type ?LOC:USUARIO ana;type ?LOC:A_MOD 1;"
                                   "type ?LOC:GRUPO NOM;type ?LOC:ACCESO Oculto;type ?LOC:GRUPO ADM;");
  run(edits + "press Cancelar");
  EXPECT_EQ(grants(), "");
  run(edits + "press Aceptar");
  EXPECT_EQ(grants(), "ana|vask:BrwFRF|1|0|1\nluis|vask:BrwFRF|1|0|0");
  EXPECT_EQ(query("SELECT GRUPO, SCCNOEJEC FROM QYVCTL"), "NOM|1");
  // The group is typed in small letters and still finds the row of NOM. Allowing access again
  // removes that row instead of leaving an empty one.
  run(concat(editor, "type ?LOC:GRUPO nom;type ?LOC:ACCESO Permitido;press Aceptar"));
  EXPECT_EQ(query("SELECT * FROM QYVCTL"), "");
}

TEST_F(Accounts, ARightThatAnotherUserWithdrewStaysWithdrawn) {
  struct Case {
    const char* mine;
    const char* theirs;
    bool told;
    const char* stored;
  };
  const Case cases[] = {
      {"type ?LOC:A_ADI 1", "UPDATE QYVPRC SET A_MOD = 0", true, "ana|vask:BrwFRF|1|1|0"},
      {"type ?LOC:A_ADI 1", "DELETE FROM QYVPRC", true, "ana|vask:BrwFRF|0|1|0"},
      {"type ?LOC:GRUPOUSUARIO NOM", "DELETE FROM QYVPRC", false, ""},
  };
  for (const Case& c : cases) {
    run_sql("DELETE FROM QYVPRC");
    grant("ana", "vask:BrwFRF+");
    // Their statement runs while the editor is open. Where the first accept stops to tell of it, a
    // second one is needed to store.
    const std::string transcript = run(concat(editor, "type ?LOC:USUARIO ana;", c.mine, ";sql ", c.theirs,
                                              ";press Aceptar", c.told ? ";press Aceptar" : ""));
    EXPECT_EQ(contains(transcript, "Otro usuario cambió el registro"), c.told) << transcript;
    EXPECT_EQ(grants(), c.stored) << c.theirs;
  }

  // Nor is their restriction lifted, or half of a refused change stored.
  const std::string transcript =
      run(concat(editor, "type ?LOC:USUARIO ana;type ?LOC:EJECUTA 1;row ?QYVQUEUECTL ?Help;type ?LOC:ACCESO Oculto;",
                 "sql INSERT INTO QYVCTL VALUES ('NOMINA', 'vask:BrwFRF', 'ADM', '?Help', '1', 'D'), ",
                 "('NOMINA', 'vask:BrwFRF', 'ADM', '?Close', '1', 'D');press Aceptar;",
                 "sql SELECT 'grants', COUNT(*) FROM QYVPRC;press Aceptar"));
  // The count is taken between the two accepts. The clash is in QYVCTL, yet the first accept
  // stored nothing in QYVPRC either.
  EXPECT_THAT(transcript, AllOf(HasSubstr("Otro usuario"), HasSubstr("grants\t0")));
  EXPECT_EQ(query("SELECT CONTROL, SCCVER FROM QYVCTL ORDER BY 1"), "?Close|D\n?Help|");
}

TEST_F(Accounts, AnOlderDatabaseGetsRoomForNamesThatDifferOnlyInCase) {
  // The present indexes go first, so that the older ones, which have no room for both ana and ANA,
  // can take their names.
  for (const Key& key : {Qyvusr::qyvusrllave, Qyvprc::qyvprcllave}) {
    run_sql(concat("DROP INDEX ", key.name));
    run_sql(concat("DROP INDEX IF EXISTS ", key.name, "_ORDER"));
  }
  run_sql("CREATE UNIQUE INDEX QYVUSRLLAVE ON QYVUSR (USUARIO)");
  run_sql("CREATE UNIQUE INDEX QYVPRCLLAVE ON QYVPRC (USUARIO, APLICACION, PROCEDIMIENTO)");
  Qyvusr::table.add({"ana", "A"});
  grant("ana", "vask:BrwFRF");
  // Signing in again brings the indexes up to date, with the rows of ana already stored.
  scratch_.sign_in();

  run(concat(editor, "type ?LOC:USUARIO ANA;type ?LOC:GRUPOUSUARIO B;type ?LOC:A_ADI 1;press Aceptar"));
  EXPECT_EQ(grants(), "ana|vask:BrwFRF|1|0|0\nANA|vask:BrwFRF|0|1|0");
  EXPECT_EQ(query("SELECT USUARIO, GRUPO FROM QYVUSR WHERE TITULAR = 0 ORDER BY 2"), "ana|A\nANA|B");
  // The index is still unique: a second ANA in the same letter case is refused.
  EXPECT_FALSE(Qyvusr::table.try_add({"ANA"}));
}

}  // namespace
}  // namespace quor
