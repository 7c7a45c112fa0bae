/*
 * Plays scripted steps against forms and compares the transcript, or the rows left in the
 * database, with what is expected. A form works on the buffer of its table, so a test that changes
 * a stored row first fetches it there and then calls the form with Request::change. TrialForm
 * gives the first test a small window with known entries, while the later tests open the suite's
 * own windows or call its tables directly.
 */
#include "frame/form.h"

#include "frame/procedures.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/policies.h"
#include "support/workspace.h"

namespace quor {
namespace {

// A required entry, one that is hidden, and a lookup on another tab.
class TrialForm : public Form<Plt> {
 public:
  TrialForm() : Form("Prueba") {}

 private:
  // The hidden entry is required too and stays empty, so the last accept in the test below
  // succeeds only if hidden entries go unchecked.
  Window layout() override {
    return {"Prueba",
            {tab("Uno", {entry("Política :", &Plt::politica, "@s5").require(),
                         entry("Oculto :", &Plt::orden, "@s5").require().hide()}),
             tab("Dos", {with_lookup(entry("Archivo :", &Plt::primario, "@s5"),
                                     {"?CallLookup", &Vrf::archivo,
                                      [] { return Vrf::table.fetch(Vrf::vrfllave, {plt.primario}); }, Quor::SlcVRF})}),
             form_buttons()}};
  }
};

using Forms = Workspace;

TEST_F(Forms, AcceptingChecksEveryUsableEntryAgain) {
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('CTA'), ('EMP'), ('OFI')");
  const std::string transcript = play(R"(
    type ?PLT:PRIMARIO E
    press Salir
    press Aceptar
    type ?PLT:POLITICA demasiado
    press Aceptar
    press Salir
    press Aceptar
    press Seleccionar)",
                                      [] { call_with(Request::insert, [] { TrialForm().call(); }); });
  // E is no stored code, so typing it opens the lookup. The first accept stops at the empty
  // Política. The second gets past it and opens the lookup again, because E still stands, and so
  // does the third, where a row is chosen at last.
  EXPECT_EQ(transcript,
            "window Prueba\nwindow Consultar Archivos\nmessage Revise: Falta un dato obligatorio: Política\n"
            "window Consultar Archivos\nwindow Consultar Archivos\n");
  // Of the nine letters typed, five are kept.
  EXPECT_EQ(query("SELECT POLITICA, PRIMARIO FROM PLT"), "demas|EMP");
}

// An import may store a key wider than the record holds: the row is saved by the key that it was read with.
TEST_F(Forms, ARowWhoseKeyIsWiderThanItsRecordIsSavedByIt) {
  const std::string function(216, 'f');
  run_sql("INSERT INTO VRF (ARCHIVO, DESCRIPCION) VALUES ('EMPLEADOS1', 'Antes'), ('NOMINAS_VIEJAS', 'Otro')");
  run_sql("INSERT INTO FRF (NOMBRE_F, DESCRIPCION) VALUES (?, 'Antes')", {function});
  const auto change = [](void (*form)()) { return [form] { call_with(Request::change, form); }; };
  Vrf::table.fetch(Vrf::vrfllave, {"EMPLEADOS1"});
  EXPECT_EQ(play("type ?VRF:DESCRIPCION Después\npress Aceptar", change(vask::FrmVRF)),
            "window Registro de Archivos\n");
  Frf::table.fetch(Frf::frfllave, {function});
  EXPECT_EQ(play("type ?FRF:DESCRIPCION Después\npress Aceptar", change(vask::FrmFRF)),
            "window Registro de Funciones\n");
  EXPECT_EQ(query("SELECT ARCHIVO || DESCRIPCION FROM VRF ORDER BY ARCHIVO"), "EMPLEADOS1Después\nNOMINAS_VIEJASOtro");
  // The length shows that the save left all 216 letters of the key in place.
  EXPECT_EQ(query("SELECT LENGTH(NOMBRE_F) || DESCRIPCION FROM FRF"), "216Después");
}

TEST_F(Forms, AListFollowsARowWhoseKeyIsWiderThanItsRecord) {
  const std::string source(60, 's');
  run_sql("INSERT INTO DKFT (CNSDKFT, FUENTE) VALUES (1, ?)", {source});
  run_sql("INSERT INTO DKTG (FUENTE, TAG) VALUES (?, 'FECHA'), ('otra', 'OTRA')", {source});
  const std::string shown = play("call Quor:BrwDKFT\nshow");
  EXPECT_THAT(shown, testing::HasSubstr("* FECHA |"));
  EXPECT_THAT(shown, testing::Not(testing::HasSubstr("OTRA")));
}

// A stop box shows the driver's message: it is in the suite's words on every engine.
TEST_F(Forms, TheDriversTellFailuresInSpanish) {
  const auto told_by = [](const std::function<void()>& failing) {
    try {
      failing();
    } catch (const DatabaseError& error) {
      return error.driver_message();
    }
    // Reached when nothing was thrown, so a call that succeeds fails the comparison.
    return std::string("nothing");
  };
  Frf::table.add({"NUEVA"});
  // Two users take the same new code at once.
  EXPECT_EQ(told_by([] { Frf::table.add({"nueva"}); }), told::duplicate);
  // connector_for returns a function, and the second pair of parentheses makes the connection.
  EXPECT_EQ(told_by([] { connector_for("postgresql://nadie@127.0.0.1:1/nomina")(); }),
            concat(told::unreachable, " en 127.0.0.1", told::try_when_up));
}

}  // namespace
}  // namespace quor
