// A form opened on a row that it did not make, and accepted as it stands, moves no byte of any table.

#include "fields/infotypes/texts.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "platform/suite/tables/catalogue.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/inventory.h"
#include "platform/suite/tables/policies.h"
#include "platform/suite/vord.h"
#include "platform/ui/request.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

// The sample, with rows that its windows would not have written.
class Strangers : public Workspace {
 protected:
  Strangers() {
    load_sample();
    const std::string wide(70, 'w');
    // Ordinary rows among an infotype's, and rows of every policy with kinds that no list offers.
    run_sql(R"(INSERT INTO PLX (POLITICA, CNS, TPREG, NOM_CAMPO, DESCRIPCION, RELACION, CONSTANTE_, VLR_DEF, INDIMPR,
                                REGLA) VALUES
        ('MULTI', 31, 'RELOJ(006,002)%HE', 'Extra', '', 'Constante', 'ABC', 'D', '1', 'Requerido'))");
    run_sql(R"(INSERT INTO PLX (POLITICA, CNS, TPREG, NOM_CAMPO, DESCRIPCION, RELACION, ARCHIVO_REL, CAMPO_REL, POS_I,
                                LONGITUD, REGLA) VALUES
        ('MULTI', 33, 'RELOJ(006,002)%HE', 'ESTADO_000001', 'Estado', 'Archivo', 'NOV', 'VALOR', 37, 1, 'Fecha(XX)'),
        ('MULTI', 34, 'RELOJ(006,002)%HE', 'TURNO_000001', 'Turno', 'Archivo', 'NOV', 'CONCEPTO', 20, 4, 'Otra(1,2)'),
        ('LISTA', 21, '', 'E', 'Roto', 'Comparacion', 'EMP', 'JORNADA', 0, 0, '#IF (roto'))");
    run_sql(R"(INSERT INTO PLX (POLITICA, CNS, NOM_CAMPO, DESCRIPCION, RELACION, ARCHIVO_REL, CAMPO_REL, CONSTANTE_,
                                IDFFNC, VLR_DEF, REGLA, TPREG, VALIDACION, T_DATO)
        SELECT POLITICA, 900, 'Blanco', ?, '', 'EMP', 'NOMBRE', 'K', 'F(1)', 'V', 'R(', 'T', 'Rara', 'RARO' FROM PLT
        UNION ALL
        SELECT POLITICA, 905, 'Tabla', 'Tabla', 'Tabla', 'EMP', 'NOMBRE', 'K', 'F(1)', 'V', '((', 'T', '', '' FROM PLT)",
            {wide});
    // A group whose record type is wider than its entry.
    run_sql(R"(INSERT INTO PLX (POLITICA, CNS, TPREG, NOM_CAMPO, DESCRIPCION, RELACION, ARCHIVO_REL, CAMPO_REL, POS_I,
                                LONGITUD, REGLA)
        SELECT POLITICA, CNS + 200, 'RELOJ(006,002)%HORASEXTRAS', REPLACE(NOM_CAMPO, '_000001', '_000201'), DESCRIPCION,
               RELACION, ARCHIVO_REL, CAMPO_REL, POS_I, LONGITUD, REPLACE(REGLA, '_000001', '_000201')
        FROM PLX WHERE POLITICA = 'MULTI' AND CNS <= 26)");
    run_sql("UPDATE PLX SET CAMPO_REL = 'CARGO' WHERE POLITICA = 'CARTA' AND NOM_CAMPO = 'Oficio'");
    run_sql("UPDATE PLT SET FILTRO = '((raro' WHERE POLITICA = 'IMNOV'");
    run_sql("UPDATE PLT SET USERMDL = USERMDL || '.mdl' WHERE POLITICA = 'PRIMA'");
    // What the policy form fills in where the type implies it, and shows.
    run_sql("UPDATE PLT SET RETIRADOS = 'N' WHERE TIPO = 'MultiImportacion'");
    run_sql("UPDATE VRF SET DESCRIPCION = ? WHERE ARCHIVO = 'EMP'", {wide});
    // The dictionary after the rows were written.
    run_sql("UPDATE VRH SET LONGITUD = 3 WHERE ARCHIVO = 'RELOJ' AND NOMBRE_C = 'CLASE'");
    run_sql("UPDATE VRH SET POSINI = 38 WHERE ARCHIVO = 'RELOJ' AND NOMBRE_C = 'ESTADO'");
    run_sql("UPDATE VRK SET DESCRIPCION = 'KEY(NOV:EMPLEADO,NOV:FECHA),NOCASE,PRIMARY' WHERE ARCHIVO = 'NOV'");
  }

  // Every row of every table, each cell with its type.
  static std::vector<std::string> everything() {
    std::vector<std::string> lines;
    for (const Schema* table : vord::tables()) {
      for (const Values& row : run_sql(concat("SELECT * FROM ", table->name())).rows) {
        std::string line = table->name();
        for (const Value& cell : row) line += concat('|', static_cast<int>(cell.type()), ':', cell.text());
        lines.push_back(line);
      }
    }
    std::ranges::sort(lines);
    return lines;
  }

  // The rows that went, marked "-", and those that came, "+".
  static std::string moved(const std::vector<std::string>& before) {
    const std::vector<std::string> after = everything();
    std::string told;
    for (const std::string& line : before) {
      if (!std::ranges::binary_search(after, line)) told += "- " + line + '\n';
    }
    for (const std::string& line : after) {
      if (!std::ranges::binary_search(before, line)) told += "+ " + line + '\n';
    }
    return told;
  }

  // Opens `form` on each stored row of the table, and plays `script` on it.
  template <class Record>
  void accept_each(const Table<Record>& table, const Key& key, void (*form)(), std::string_view script,
                   const std::function<bool(const std::type_identity_t<Record>&)>& prepare = {}) {
    for (const Record& row : table.rows(key)) {
      const std::vector<std::string> before = everything();
      if (prepare && !prepare(row)) continue;
      table.buffer() = row;
      const std::string told = play(script, [form] { call_with(Request::change, form); });
      // A question that stops the script is the window asking before it replaces anything.
      if (!contains(told, "falta «answer»")) {
        EXPECT_THAT(told, Not(HasSubstr("failed at"))) << script;
      }
      EXPECT_EQ(moved(before), "") << script << '\n' << told;
    }
  }
};

// False for a policy whose fields have no form.
bool on_its_policy(const Plx& row) {
  plt = *Plt::table.find(Plt::pltllave, {row.politica});
  return !same_name(plt.tipo, "Politica") && !same_name(plt.tipo, "Relacion");
}

TEST_F(Strangers, AcceptingAnyRowUnchangedMovesNoByte) {
  accept_each(Plx::table, Plx::plxllave, VASK::WINUPDATE, "press Aceptar", on_its_policy);
  // The windows behind the field forms.
  const auto of = [](std::string_view policies) {
    return [policies](const Plx& row) { return contains(policies, row.politica) && on_its_policy(row); };
  };
  accept_each(Plx::table, Plx::plxllave, VASK::WINUPDATE, "press ?Button7\npress ?Button3\npress Aceptar", of("LISTA"));
  accept_each(Plx::table, Plx::plxllave, VASK::WINUPDATE,
              "press ?Button7\npress ?Button1\npress Aceptar\npress ?Button3\npress Aceptar", of("LISTA"));
  accept_each(Plx::table, Plx::plxllave, VASK::WINUPDATE,
              "press ?Button6\npress ?Button1\npress Aceptar\npress ?Button2\npress Aceptar", [&](const Plx& row) {
                return (same_name(row.relacion, "Suma") || same_name(row.relacion, "Contador")) && of("LISTA")(row);
              });
  const auto main_row = [](const Plx& row) { return infotypes::is_main_row(row) && on_its_policy(row); };
  std::string every_queue_row;
  for (const char* key : {"NOV:EMPLEADO", "NOV:FECHA"}) {
    every_queue_row += concat("row ?QVRK ", key, "\npress Registrar LLave\npress Aceptar\n");
  }
  for (const char* field : {"EMPLEADO", "CONCEPTO", "FECHA", "HORAS", "VALOR"}) {
    every_queue_row += concat("row ?QVRHI ", field, "\npress Registrar Campos\npress Aceptar\n");
  }
  for (const std::string& steps : {std::string(), every_queue_row}) {
    accept_each(Plx::table, Plx::plxllave, VASK::WINUPDATE,
                concat("press ?Button5\n", steps, "press Aceptar\npress Aceptar"), main_row);
  }

  accept_each(Plt::table, Plt::pltllave, vask::FrmPLT, "press Aceptar");
  accept_each(Plt::table, Plt::pltllave, vask::FrmPLT, "press ?Button6\npress ?Button3\npress Aceptar",
              [](const Plt& row) { return contains("IMNOV LISTA", row.politica); });
  accept_each(Plt::table, Plt::pltllave, vask::FrmPLT,
              "press ?Button6\npress ?Button1\npress Aceptar\npress ?Button3\npress Aceptar",
              [](const Plt& row) { return contains("IMNOV LISTA", row.politica); });
  accept_each(Plt::table, Plt::pltllave, vask::FrmPLTf, "press Aceptar");
  accept_each(Plm::table, Plm::plmllave, vask::FrmPLM, "press Aceptar");
  accept_each(Vrf::table, Vrf::vrfllave, vask::FrmVRF, "press Aceptar");
  accept_each(Vrh::table, Vrh::vrhllave, vask::FrmVRH, "press Aceptar");
  accept_each(Vrk::table, Vrk::vrkllave, Vask::FrmVRK, "press Aceptar");
  accept_each(Frf::table, Frf::frfllave, vask::FrmFRF, "press Aceptar");
  accept_each(Wrk::table, Wrk::wrkllave, vask::FrmWRK, "press Aceptar");
  accept_each(Dkct::table, Dkct::dkctllave1, Quor::FrmDKCT, "press Aceptar",
              [](const Dkct& row) { return (glo.tipopalabra = row.tipo, true); });
  accept_each(Dkft::table, Dkft::dkftllave, Quor::FrmDKFT, "press Aceptar");
  accept_each(Dktg::table, Dktg::dktgllave, Quor::FrmDKTG, "press Aceptar");

  // The rights editor, on rights that it would not have written.
  run_sql("INSERT INTO QYVUSR (USUARIO, GRUPO, TITULAR) VALUES ('ana', 'RARO', 7)");
  run_sql("INSERT INTO QYVPRC VALUES ('ana', 'NOMINA', 'vask:BrwFRF', 2, 1, 0, 1, 5)");
  run_sql("INSERT INTO QYVCTL VALUES ('NOMINA', 'vask:BrwFRF', 'RARO', '?Help', '3', 'Z')");
  const std::vector<std::string> rights = everything();
  play(
      "call vask:BrwFRF\nkey alt+f12\nanswer yes\ntype ?LOC:USUARIO ana\ntype ?LOC:GRUPO RARO\n"
      "row ?QYVQUEUECTL ?Help\npress Aceptar");
  EXPECT_EQ(moved(rights), "");
}

}  // namespace
}  // namespace quor
