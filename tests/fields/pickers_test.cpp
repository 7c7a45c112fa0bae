// A picker hands over what it offers whole, or tells why it can't and changes nothing.

#include "frame/globals.h"
#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"
#include "platform/ui/request.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

class Pickers : public Workspace {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts by loading the sample.
  Pickers() { load_sample(); }
};

TEST_F(Pickers, AFunctionStoredWiderThanItsFieldIsTakenWholeOrNotAtAll) {
  // 6 + 193 + 1 makes 200 characters, within the limit of 255; the other text comes to 300.
  const std::string fits = "Larga(" + std::string(193, 'x') + ")";
  const std::string too_wide = "Ancha(" + std::string(293, 'x') + ")";
  run_sql(
      "INSERT INTO WRK (CNS, NOMBRE, TIPO, SUBTIPO, ATRIBUTO) VALUES ('F1', 'L', 'Documento', 'GRUPO', ?), "
      "('F2', 'A', 'Documento', 'GRUPO', ?)",
      {fits, too_wide});
  // Clears the shared row, so the first pick can't pass on a value left there earlier.
  plx = {};
  const auto pick = [this](std::string_view keys) {
    return play(concat("row ?QFMT GRUPO\n", keys, "press Seleccion"), [] { Quor::WinSlcFun(); });
  };
  EXPECT_THAT(pick("key down\n"), Not(HasSubstr("Lo escogido")));
  EXPECT_EQ(plx.idffnc.str(), fits);
  EXPECT_THAT(pick("key down\nkey down\n"), HasSubstr("Lo escogido ocupa 300 caracteres y solo caben 255"));
  // The refused pick ran with the first function still in plx, so finding it whole rules out both
  // a cut copy and a cleared field.
  EXPECT_EQ(plx.idffnc.str(), fits);
}

TEST_F(Pickers, ACodeStoredWiderThanItsFieldIsTakenWholeOrNotAtAll) {
  const std::string fits(29, 'C');
  const std::string too_wide(50, 'W');
  run_sql("INSERT INTO OFI (OFICIO, DESCRIPCION) VALUES (?, 'Cabe'), (?, 'Ancho')", {fits, too_wide});
  plt = *Plt::table.find(Plt::pltllave, {"TOPES"});
  plx = *Plx::table.find(Plx::plxllave, {"TOPES", 2});
  // Each pick restores CAMPO_REL and reloads plx, so both start from the same relation. VAL_A is
  // deliberately not reset, since the second pick is checked against what the first one stored.
  const auto pick = [this](std::string_view description) {
    run_sql("UPDATE PLX SET CAMPO_REL = 'Oficio' WHERE POLITICA = 'TOPES' AND CNS = 2");
    plx = *Plx::table.find(Plx::plxllave, {"TOPES", 2});
    return play(concat("press ?Button5\nrow ?QTEV ", description, "\npress Seleccionar\npress Aceptar"),
                [] { call_with(Request::change, VASK::WINUPDATE); });
  };
  EXPECT_THAT(pick("Cabe"), Not(HasSubstr("Lo escogido")));
  EXPECT_EQ(query("SELECT VAL_A FROM PLX WHERE POLITICA = 'TOPES' AND CNS = 2"), fits);
  EXPECT_THAT(pick("Ancho"), HasSubstr("Lo escogido ocupa 50 caracteres y solo caben 40"));
  // Aceptar is pressed even after the refusal, so this also shows that accepting the window keeps
  // the earlier 29 characters in the table.
  EXPECT_EQ(query("SELECT VAL_A FROM PLX WHERE POLITICA = 'TOPES' AND CNS = 2"), fits);
}

}  // namespace
}  // namespace quor
