// What the field form does to an infotype's stored rows.

#include <random>
#include <regex>

#include "fields/infotypes/texts.h"
#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"
#include "platform/ui/request.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::HasSubstr;
using testing::Not;

// Two groups of one infotype, whose rows bear the same names, and ordinary rows behind them.
class InfotypeGroups : public Workspace {
 protected:
  InfotypeGroups() {
    run_sql("INSERT INTO VRF (ARCHIVO, INDINFOTIPO) VALUES ('IT', '1'), ('DES', ''), ('OTRO', '')");
    run_sql(R"(INSERT INTO VRK (ARCHIVO, CNS, DESCRIPCION) VALUES
        ('DES', 1, 'KEY(DES:V),DUP'), ('DES', 2, 'KEY(DES:K1, DES:K2),PRIMARY'))");
    // A starts at 3 and is 1 long, which is where (003,001) in the record type IT(003,001)%1 comes
    // from; the 1 after the percent sign is the value compared.
    run_sql(R"(INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C, POSINI, LONGITUD) VALUES
        ('IT', 1, 'A', 3, 1), ('IT', 2, 'B', 4, 2), ('IT', 3, 'C_D', 6, 3),
        ('DES', 1, 'K1', 0, 0), ('DES', 2, 'K2', 0, 0), ('DES', 3, 'V', 0, 0), ('OTRO', 1, 'X', 0, 0))");
    // The group is rows 10, 15 and 20: row 10 bears the marker, and the names of all three hold
    // its number, _000010. Rows 30 and 40 bear such names too, but other record types, so they
    // don't belong. The rule LLAVE has an item for each part of the key of DES: a bare number for
    // K1, A_000010 for K2.
    run_sql(R"(INSERT INTO PLX (CNS, TPREG, NOM_CAMPO, DESCRIPCION, CAMPO_REL, POS_I, REGLA) VALUES
        (10, 'IT(003,001)%1', 'IT_000010%002%', '%Infotipo', '', 0, 'LLAVE(_000010,A_000010)'),
        (15, 'IT(003,001)%1', 'A_000010', '', 'K2', 3, ''),
        (20, 'IT(003,001)%1', 'B_000010', '', 'V', 4, 'TablaGe'),
        (30, 'IT', 'B_000010', '', 'V', 4, 'NvsTaa'),
        (40, '', 'A_000010', '', '', 0, ''))");
    run_sql("UPDATE PLX SET POLITICA = 'P', RELACION = 'Archivo', ARCHIVO_REL = 'DES'");
    run_sql("INSERT INTO PLT (POLITICA, TIPO) VALUES ('P', 'MultiImportacion')");
    plt = {.politica = "P", .tipo = "MultiImportacion"};
  }

  std::string open(Request request, std::string_view script) {
    return play(script, [request] { call_with(request, VASK::WINUPDATE); });
  }

  void change(std::string_view script) {
    // at(0) throws when the marked row is gone, so a test that lost it fails here rather than
    // opening the form on a blank row.
    plx = Plx::table.select("SELECT * FROM PLX WHERE DESCRIPCION = '%Infotipo'").at(0);
    // A step that can't be carried out would otherwise let unchanged rows pass for a good result.
    EXPECT_THAT(open(Request::change, script), Not(HasSubstr("failed at")));
  }

  static std::string rows(std::string_view which = "CNS > 0") {
    return query(
        concat("SELECT CNS, TPREG, NOM_CAMPO, CAMPO_REL, POS_I, REGLA FROM PLX WHERE ", which, " ORDER BY CNS"));
  }

  static constexpr std::string_view accept_again = "press ?Button5\npress Aceptar\npress Aceptar";
  static constexpr std::string_view group_ = "TPREG = 'IT(003,001)%1'";
};

TEST_F(InfotypeGroups, AChangedGroupKeepsItsPlaceAndUnknownColumns) {
  // A column that the program's record type doesn't know. If the rewrite deleted row 10 and added
  // it again, the 7 would be lost.
  run_sql("ALTER TABLE PLX ADD COLUMN AJENA INTEGER");
  run_sql("UPDATE PLX SET AJENA = 7 WHERE CNS = 10");
  const std::string before = rows();
  change(accept_again);
  EXPECT_EQ(rows(), before);

  // %002% in the main row's name is the priority, so 3 turns IT_000010%002% into IT_000010%003%.
  const std::string rewritten = replace_all(before, "%002%", "%003%");
  change("press ?Button5\ntype ?LOC:PRIORIDAD 3\npress Aceptar\npress Aceptar");
  EXPECT_EQ(rows(), rewritten);
  change(accept_again);
  EXPECT_EQ(rows(), rewritten);
  EXPECT_EQ(query("SELECT CNS FROM PLX WHERE AJENA = 7"), "10");
}

TEST_F(InfotypeGroups, ANewRecordTypeTakesItsRowsAlong) {
  const std::string before = rows();
  change("press ?Button5\ntype ?LOC:VLRCMP 2\npress Aceptar\npress Aceptar");
  // %1 occurs only in IT(003,001)%1, so just the three group rows are expected to change; row 30,
  // with IT alone, stays.
  EXPECT_EQ(rows(), replace_all(before, "%1", "%2"));
}

TEST_F(InfotypeGroups, LeavingTheDefinitionHarmsNoRow) {
  const std::string before = rows();
  // The first insert leaves the definition by Salir, the second accepts it with a destination
  // alone. Whatever either adds is numbered above 40, so the rows up to 40 must be the old ones.
  open(Request::insert, "press ?Button5\ntype ?LOC:ARCHIVO DES\npress Salir\npress Aceptar");
  open(Request::insert, "press ?Button5\ntype ?LOC:ARCHIVO DES\npress Aceptar\npress Aceptar");
  EXPECT_EQ(rows("CNS <= 40"), before);

  run_sql("DELETE FROM PLX WHERE CNS > 40");
  change("press ?Button5\ntype ?LOC:ARCHIVO OTRO\npress Salir\npress Aceptar");
  EXPECT_EQ(rows(), before);
}

TEST_F(InfotypeGroups, AKeyThatLosesItsFieldLeavesNoRowBehind) {
  change(R"(press ?Button5
            row ?QVRK DES:K2
            press ?Button7
            type ?QVRK:CAMPOREL
            press Aceptar
            press Salir
            press Aceptar)");
  // Row 15, which fed K2, goes, and its item in LLAVE becomes a bare _000010, so the rule still
  // has one item for each key part. Row 20 feeds V, which isn't in the primary key, and stays.
  EXPECT_EQ(rows(group_),
            "10|IT(003,001)%1|IT_000010%002%||0|LLAVE(_000010,_000010)\n20|IT(003,001)%1|B_000010|V|4|TablaGe");
}

TEST_F(InfotypeGroups, AFieldWhoseNameHoldsAnUnderscoreKeepsIt) {
  // The first accept closes the key field's window, the second the definition; `accept_again` then
  // reopens it, so the new name is read back within the same session.
  change(
      concat("press ?Button5\npress ?Button7\ntype ?QVRK:CAMPOREL C_D\npress Aceptar\npress Aceptar\n", accept_again));
  // 45 is the last number, 40, plus 5, and 6 is where C_D starts. Only the last _ parts the name
  // from the number: C_D_000010 must be read as C_D, not C.
  EXPECT_EQ(rows("CAMPO_REL = 'K1'"), "45|IT(003,001)%1|C_D_000010|K1|6|");
  change(accept_again);
  EXPECT_EQ(rows("CAMPO_REL = 'K1'"), "45|IT(003,001)%1|C_D_000010|K1|6|");
}

TEST_F(InfotypeGroups, WhicheverOperationFailsTheRowsAreAllOldOrAllNew) {
  const std::string before = rows();
  const Plx main = *Plx::table.find(Plx::plxllave, {"P", 10});
  int refusals = 0;
  // Each round lets a later operation fail, until a round passes with no fault struck. Only that
  // one may have changed the rows.
  for (int nth = 1;; ++nth) {
    // The failed run may have left its changes in the buffer, so each round starts from the saved
    // main row.
    plx = main;
    const Fault fault = fail_operation(nth);
    // A failure before the rewrite opens a stop box, at which the script ends.
    const std::string transcript =
        open(Request::change, "press ?Button5\ntype ?LOC:VLRCMP 2\npress Aceptar\npress Aceptar");
    refusals += contains(transcript, "No se pudo grabar el registro") ? 1 : 0;
    ASSERT_EQ(contains(transcript, "injected fault"), fault.struck()) << transcript;
    if (!fault.struck()) break;
    ASSERT_EQ(rows(), before) << transcript;
  }
  // Shows that many faults fell in the saving itself, where a half-written group would be
  // possible, and not just in the reads before it.
  EXPECT_GT(refusals, 10);
  EXPECT_EQ(rows(), replace_all(before, "%1", "%2"));
}

// Two groups of one infotype whose comparison values differ only in letter case, fields whose names hold a "_",
// and ordinary rows, one of them with the infotype's code alone for record type.
class InfotypeSessions : public Workspace {
 protected:
  InfotypeSessions() {
    run_sql(R"(INSERT INTO VRF (ARCHIVO, INDINFOTIPO, POSINI, LONGITUD) VALUES
        ('RELOJ', '1', 1, 5), ('NOV', '', 0, 0), ('OTRO', '', 0, 0))");
    // CLASE at 6 with length 2 gives (006,002) in the record types, and ESTADO at 37 with length 1
    // gives (037,001) in %InfotipoOmitir. One test changes these two places, and the stored texts
    // then fit no field.
    run_sql(R"(INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C, POSINI, LONGITUD) VALUES
        ('RELOJ', 1, 'CLASE', 6, 2), ('RELOJ', 2, 'CEDULA', 8, 12), ('RELOJ', 3, 'TURNO', 20, 4),
        ('RELOJ', 4, 'DIA', 24, 8), ('RELOJ', 5, 'TIEMPO', 32, 5), ('RELOJ', 6, 'ESTADO', 37, 1),
        ('RELOJ', 7, 'F_INI', 38, 8), ('RELOJ', 8, 'F_FIN', 46, 8),
        ('NOV', 1, 'EMPLEADO', 0, 0), ('NOV', 2, 'CONCEPTO', 0, 0), ('NOV', 3, 'FECHA', 0, 0), ('NOV', 4, 'HORAS', 0, 0),
        ('NOV', 5, 'INICIO', 0, 0), ('NOV', 6, 'FIN', 0, 0), ('OTRO', 1, 'X', 0, 0))");
    run_sql(
        "INSERT INTO VRK (ARCHIVO, CNS, DESCRIPCION) VALUES ('NOV', 1, "
        "'KEY(NOV:EMPLEADO,NOV:CONCEPTO,NOV:FECHA),PRIMARY')");
    // Main rows 1 and 51 lend their numbers to the names in their groups. DIA stands in group HE
    // twice, as a key field without a rule in row 16 and with a Fecha rule in row 26, so a name
    // doesn't single out a row. Row 46 has RELOJ alone for record type and is in neither group.
    run_sql(R"(INSERT INTO PLX (CNS, TPREG, NOM_CAMPO, DESCRIPCION, CAMPO_REL, POS_I, LONGITUD, REGLA) VALUES
        (1, 'RELOJ(006,002)%HE', 'RELOJ_000001%002%', '%InfotipoOmitir(037,001,X,=)', '', 1, 5,
            'LLAVE(CEDULA_000001,TURNO_000001,DIA_000001)'),
        (6, 'RELOJ(006,002)%HE', 'CEDULA_000001', '', 'EMPLEADO', 8, 12, ''),
        (11, 'RELOJ(006,002)%HE', 'TURNO_000001', '', 'CONCEPTO', 20, 4, ''),
        (16, 'RELOJ(006,002)%HE', 'DIA_000001', '', 'FECHA', 24, 8, ''),
        (21, 'RELOJ(006,002)%HE', 'TIEMPO_000001', '', 'HORAS', 32, 5, 'CerosI(2)'),
        (26, 'RELOJ(006,002)%HE', 'DIA_000001', '', 'FECHA', 24, 8, 'Fecha(DDMMAAAA)'),
        (31, 'RELOJ(006,002)%HE', 'F_INI_000001', '', 'INICIO', 38, 8, 'Fecha(AAAAMMDD)'),
        (36, 'RELOJ(006,002)%HE', 'F_FIN_000001', '', 'FIN', 46, 8, 'Fecha(MMDDAAAA)'),
        (41, '', 'TOTAL', '', '', 0, 0, ''),
        (46, 'RELOJ', 'CLASE_000001', '', 'CONCEPTO', 6, 2, 'CerosD(1)'),
        (51, 'RELOJ(006,002)%he', 'RELOJ_000051', '%Infotipo', '', 1, 5, 'LLAVE(CEDULA_000051,_000051,DIA_000051)'),
        (56, 'RELOJ(006,002)%he', 'CEDULA_000051', '', 'EMPLEADO', 8, 12, ''),
        (61, 'RELOJ(006,002)%he', 'DIA_000051', '', 'FECHA', 24, 8, ''),
        (66, 'RELOJ(006,002)%he', 'TIEMPO_000051', '', 'HORAS', 32, 5, 'CerosI(3)'))");
    run_sql("UPDATE PLX SET POLITICA = 'MULTI', RELACION = 'Archivo', ARCHIVO_REL = 'NOV'");
    // Must follow the update of all rows, which it undoes for the ordinary row 41.
    run_sql("UPDATE PLX SET RELACION = 'No', ARCHIVO_REL = '' WHERE CNS = 41");
    run_sql("INSERT INTO PLT (POLITICA, TIPO) VALUES ('MULTI', 'MultiImportacion')");
  }

  // Plays the script on the field form of the main row whose record type is `record_type`, or of a new row.
  std::string change(std::string_view record_type, std::string_view script) {
    // Starts blank, so `cns` stays 0 unless a marked row of that record type is found, and that 0
    // is what turns the request into an insert.
    plx = {};
    for (const Plx& row : Plx::table.rows(Plx::plxllave, {"MULTI"})) {
      // The record type alone would also match the group's other rows; the marker picks the main
      // one.
      if (row.tpreg == record_type && infotypes::has_marker(row)) plx = row;
    }
    plt = *Plt::table.find(Plt::pltllave, {"MULTI"});
    const Request request = plx.cns == 0 ? Request::insert : Request::change;
    return play(script, [request] { call_with(request, VASK::WINUPDATE); });
  }

  // The lines of groups() that are the group's.
  static std::string group(std::string_view record_type) {
    std::vector<std::string> lines = split(groups(), "\n");
    // The closing bar keeps a record type from matching a longer one that begins with it, as %H
    // would match %HE.
    std::erase_if(lines, [&](const std::string& line) { return !line.starts_with(concat("G|", record_type, '|')); });
    return join(lines, "\n");
  }

  // Every group by its record type, its rows without their numbers; the ordinary rows as they are.
  static std::string groups() {
    // In LIKE the percent signs are wildcards, so this finds %Infotipo and %InfotipoOmitir(...)
    // alike.
    const std::string groups = "SELECT TPREG FROM PLX WHERE DESCRIPCION LIKE '%Infotipo%'";
    // Rows of a marked record type begin with G instead of their number, so a group renumbered by
    // a rewrite compares equal; an ordinary row keeps its number and must not be renumbered.
    std::vector<std::string> rows =
        split(query(concat(
                  "SELECT 'G', TPREG, NOM_CAMPO, DESCRIPCION, ARCHIVO_REL, CAMPO_REL, POS_I, LONGITUD, REGLA FROM "
                  "PLX WHERE TPREG IN (",
                  groups,
                  ") UNION ALL SELECT CAST(CNS AS TEXT), TPREG, NOM_CAMPO, DESCRIPCION, ARCHIVO_REL, CAMPO_REL, POS_I, "
                  "LONGITUD, REGLA FROM PLX WHERE TPREG NOT IN (",
                  groups, ")")),
              "\n");
    // CEDULA_000001 and CEDULA_000051 both become CEDULA_#, since the number may change with the
    // main row's. A changed order or count of rule items still shows.
    for (std::string& row : rows) row = std::regex_replace(row, std::regex("_[0-9]{6}"), "_#");
    std::ranges::sort(rows);
    return join(rows, "\n");
  }
};

// What the user may do in the definition window of a group without changing it, for its own values.
std::vector<std::string> harmless_steps(std::string_view value) {
  // Each step ends where it began, in the definition window: lookups are left by Salir, values are
  // typed as they already stand, and field windows are left or accepted unchanged. So the steps
  // can be strung together in any order.
  return {"press ?CallLookup\npress Salir",
          "press ?CallLookup:2\npress Salir",
          "press ?CallLookup:3\npress Salir",
          "press ?CallLookup:4\npress Salir",
          "type ?LOC:INFOTIPO RELOJ",
          "type ?LOC:ARCHIVO NOV",
          "type ?LOC:CAMPOCMP CLASE",
          concat("type ?LOC:VLRCMP ", value),
          "row ?QVRK NOV:EMPLEADO\npress Registrar LLave\npress Salir",
          "row ?QVRK NOV:CONCEPTO\npress Registrar LLave\npress Aceptar",
          "row ?QVRK NOV:FECHA\npress Registrar LLave\npress ?CallLookup\npress Salir\npress Aceptar",
          "row ?QVRHI HORAS\npress Registrar Campos\npress Salir",
          "row ?QVRHI HORAS\npress Registrar Campos\npress Aceptar",
          "row ?QVRHI FECHA\npress Registrar Campos\npress Aceptar",
          "row ?QVRHI INICIO\npress Registrar Campos\npress ?CallLookup\npress Salir\npress Aceptar",
          "row ?QVRHI EMPLEADO\npress Registrar Campos\npress Aceptar"};
}

TEST_F(InfotypeSessions, NoSequenceOfHarmlessStepsChangesAGroup) {
  const std::string before = groups();
  struct Session {
    std::string_view record_type;
    std::string script;
  };
  // Three fixed sessions come first, then 100 drawn ones. All work on the same tables, so each
  // starts from what the one before left.
  std::vector<Session> sessions = {
      {"RELOJ(006,002)%HE",
       "press ?Button5\npress ?CallLookup\npress Salir\npress ?CallLookup:2\npress Salir\n"
       "press Aceptar\npress Aceptar"},
      {"RELOJ(006,002)%HE",
       "press ?Button5\ntype ?LOC:INFOTIPO RELOJ\ntype ?LOC:ARCHIVO NOV\npress Aceptar\n"
       "press Aceptar"},
      {"RELOJ(006,002)%he", "press ?Button5\npress Aceptar\npress Aceptar"},
  };
  std::mt19937 random(20);
  const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
  for (int session = 0; session < 100; ++session) {
    const bool upper = pick(2) == 0;
    const std::vector<std::string> steps = harmless_steps(upper ? "HE" : "he");
    std::string script;
    // One or two openings of the definition window, each with up to five steps; about one in four
    // is left by Salir.
    for (std::size_t opening = 0, openings = 1 + pick(2); opening < openings; ++opening) {
      script += "press ?Button5\n";
      for (std::size_t step = 0, count = pick(6); step < count; ++step) script += steps[pick(steps.size())] + "\n";
      script += pick(4) == 0 ? "press Salir\n" : "press Aceptar\n";
    }
    // About one session in five gives up the field form, which must leave the rows as they are,
    // just as accepting does.
    script += pick(5) == 0 ? "press Cancelar" : "press Aceptar";
    sessions.push_back({upper ? "RELOJ(006,002)%HE" : "RELOJ(006,002)%he", script});
  }

  for (const auto& [record_type, script] : sessions) {
    // Checked first, because a script that stopped halfway would leave the group unchanged and so
    // pass the comparison.
    ASSERT_THAT(change(record_type, script), Not(HasSubstr("failed at"))) << script;
    ASSERT_EQ(groups(), before) << record_type << '\n' << script;
  }
}

TEST_F(InfotypeSessions, AGroupTakesInNoRowsButItsOwn) {
  const std::string others = groups();
  const std::string comparison = "type ?LOC:CAMPOCMP CLASE\ntype ?LOC:VLRCMP NUEVO\npress Aceptar\npress Aceptar";
  // The key of NOV has three parts and none is filled in, hence three bare items in LLAVE. The 1
  // and 5 are the position and length of RELOJ itself in VRF.
  const std::string new_group = "G|RELOJ(006,002)%NUEVO|RELOJ_#|%Infotipo|NOV||1|5|LLAVE(_#,_#,_#)";
  // Filled from top to bottom, and with the destination first.
  change("", concat("press ?Button5\ntype ?LOC:INFOTIPO RELOJ\ntype ?LOC:ARCHIVO NOV\n", comparison));
  EXPECT_EQ(group("RELOJ(006,002)%NUEVO"), new_group);
  // The second order of typing has to begin without the group, or it would meet its own record
  // type.
  run_sql("DELETE FROM PLX WHERE TPREG = 'RELOJ(006,002)%NUEVO'");
  change("", concat("press ?Button5\ntype ?LOC:ARCHIVO NOV\ntype ?LOC:INFOTIPO RELOJ\n", comparison));
  EXPECT_EQ(group("RELOJ(006,002)%NUEVO"), new_group);
  run_sql("DELETE FROM PLX WHERE TPREG = 'RELOJ(006,002)%NUEVO'");
  EXPECT_EQ(groups(), others);

  // OTRO has no key in VRK, and none of the NOV fields, so the group comes down to its main row,
  // without the LLAVE rule.
  change("RELOJ(006,002)%he", "press ?Button5\ntype ?LOC:ARCHIVO OTRO\npress Aceptar\npress Aceptar");
  EXPECT_EQ(group("RELOJ(006,002)%he"), "G|RELOJ(006,002)%he|RELOJ_#|%Infotipo|OTRO||1|5|");
}

TEST_F(InfotypeSessions, AGroupReplacesTheRowsOfItsRecordTypeOnlyWhenTheUserSaysSo) {
  const std::string before = groups();
  const std::string to_upper = "press ?Button5\ntype ?LOC:VLRCMP HE\npress Aceptar\npress Aceptar";
  EXPECT_THAT(change("RELOJ(006,002)%he", concat(to_upper, "\nanswer no")),
              HasSubstr("message Tipo de Registro: El tipo de registro ya existe|RELOJ(006,002)%HE|"
                        "¿Lo reemplaza?"));
  EXPECT_EQ(groups(), before);

  change("RELOJ(006,002)%he", concat(to_upper, "\nanswer yes"));
  // The moved group has four rows and CerosI(3); the replaced one had CerosI(2). So the result
  // shows that the old rows went and weren't mixed in.
  EXPECT_EQ(group("RELOJ(006,002)%he"), "");
  EXPECT_EQ(group("RELOJ(006,002)%HE"),
            "G|RELOJ(006,002)%HE|CEDULA_#||NOV|EMPLEADO|8|12|\n"
            "G|RELOJ(006,002)%HE|DIA_#||NOV|FECHA|24|8|\n"
            "G|RELOJ(006,002)%HE|RELOJ_#|%Infotipo|NOV||1|5|LLAVE(CEDULA_#,_#,DIA_#)\n"
            "G|RELOJ(006,002)%HE|TIEMPO_#||NOV|HORAS|32|5|CerosI(3)");

  // An ordinary row that has the record type.
  EXPECT_THAT(change("",
                     "press ?Button5\ntype ?LOC:INFOTIPO RELOJ\ntype ?LOC:ARCHIVO NOV\npress Aceptar\n"
                     "press Aceptar\nanswer yes"),
              HasSubstr("El tipo de registro ya existe|RELOJ|"));
  // Row 46 was the ordinary row with RELOJ for record type. The new group has no comparison, so it
  // gets that same record type and replaces the row.
  EXPECT_EQ(query("SELECT COUNT(*) FROM PLX WHERE NOM_CAMPO = 'CLASE_000001'"), "0");
}

TEST_F(InfotypeSessions, RowsThatTheWindowsDontShowAreLeftAsTheyAreOrTakeTheNewRecordTypeWhenAsked) {
  // A constant row, tied to no field of the infotype, but with the group's record type. The
  // windows don't list it, so a change of record type has to ask about it.
  run_sql(R"(INSERT INTO PLX (POLITICA, CNS, TPREG, NOM_CAMPO, RELACION, CONSTANTE_, VLR_DEF, INDIMPR, REGLA) VALUES
      ('MULTI', 71, 'RELOJ(006,002)%HE', 'Extra', 'Constante', 'ABC', 'D', '1', 'Requerido'))");
  const std::string extra =
      "SELECT TPREG, NOM_CAMPO, RELACION, CONSTANTE_, VLR_DEF, INDIMPR, REGLA FROM PLX WHERE CNS = 71";
  const std::string before = groups();
  change("RELOJ(006,002)%HE", "press ?Button5\npress Aceptar\npress Aceptar");
  EXPECT_EQ(groups(), before);

  const std::string to = "press ?Button5\ntype ?LOC:VLRCMP HX\npress Aceptar\npress Aceptar\n";
  const std::string asked =
      "message Tipo de Registro: Quedan con el tipo de registro|RELOJ(006,002)%HE|Extra|¿Pasan a RELOJ(006,002)%HX?";
  EXPECT_THAT(change("RELOJ(006,002)%HE", concat(to, "answer no")), HasSubstr(asked));
  // With no, the group moves to HX and this row stays behind on HE.
  EXPECT_EQ(query(extra), "RELOJ(006,002)%HE|Extra|Constante|ABC|D|1|Requerido");

  const std::string back = "press ?Button5\ntype ?LOC:VLRCMP HE\npress Aceptar\npress Aceptar";
  // The whole transcript is compared: moving back to HE opens the two windows and no question,
  // though row 71 is still there with that record type.
  EXPECT_EQ(change("RELOJ(006,002)%HX", back),
            "window Registro de Campos de MultiImportacion\nwindow Definicion de  Infotipos\n");
  EXPECT_EQ(groups(), before);
  EXPECT_THAT(change("RELOJ(006,002)%HE", concat(to, "answer yes")), HasSubstr(asked));
  EXPECT_EQ(query(extra), "RELOJ(006,002)%HX|Extra|Constante|ABC|D|1|Requerido");
}

TEST_F(InfotypeSessions, WhatTheDictionaryNoLongerPlacesIsKeptOrLostOnlyWhenTheUserSaysSo) {
  // CLASE now has length 3 and, with the next statement, ESTADO starts at 38, so neither (006,002)
  // nor (037,001) fits a field any more.
  run_sql("UPDATE VRH SET LONGITUD = 3 WHERE ARCHIVO = 'RELOJ' AND NOMBRE_C = 'CLASE'");
  run_sql("UPDATE VRH SET POSINI = 38 WHERE ARCHIVO = 'RELOJ' AND NOMBRE_C = 'ESTADO'");
  const std::string before = groups();
  const std::string told =
      "message Revise: El infotipo guardado no se pudo leer completo:|"
      "RELOJ(006,002)%HE %InfotipoOmitir(037,001,X,=)|Si acepta queda así:|";
  // A new value to omit gives no condition without its field, so what the window would write is
  // %Infotipo alone. The answer no returns to the definition, which Salir then leaves.
  EXPECT_THAT(change("RELOJ(006,002)%HE",
                     "press ?Button5\ntype ?LOC:VLROMIT Y\npress Aceptar\nanswer no\n"
                     "press Salir\npress Aceptar"),
              HasSubstr(concat(told, "RELOJ(006,002)%HE %Infotipo\n")));
  EXPECT_EQ(groups(), before);

  // The priority is in the name and can be written on its own, so the unread condition stays
  // beside the new %004%.
  change("RELOJ(006,002)%HE", "press ?Button5\ntype ?LOC:PRIORIDAD 4\npress Aceptar\npress Aceptar");
  EXPECT_THAT(groups(), HasSubstr("|RELOJ_#%004%|%InfotipoOmitir(037,001,X,=)|"));

  // With the comparison's field unread, HX has nothing to be compared with, and the record type
  // comes down to RELOJ. Row 46 already has that, hence the second answer.
  change("RELOJ(006,002)%HE",
         "press ?Button5\ntype ?LOC:VLRCMP HX\npress Aceptar\nanswer ok\npress Aceptar\nanswer yes");
  EXPECT_THAT(groups(), HasSubstr("G|RELOJ|RELOJ_#%004%|%InfotipoOmitir(037,001,X,=)|"));
}

TEST_F(InfotypeSessions, AGroupWhoseKeyTheDictionaryChangedIsRewrittenOnlyWhenTheUserSaysSo) {
  // The key drops CONCEPTO, so the stored rule has three items for two key parts.
  run_sql("UPDATE VRK SET DESCRIPCION = 'KEY(NOV:EMPLEADO,NOV:FECHA),PRIMARY' WHERE ARCHIVO = 'NOV'");
  const std::string before = groups();
  change("RELOJ(006,002)%HE", "press ?Button5\npress Aceptar\npress Aceptar");
  EXPECT_EQ(groups(), before);

  const std::string to_priority_4 = "press ?Button5\ntype ?LOC:PRIORIDAD 4\npress Aceptar\npress Aceptar\n";
  EXPECT_THAT(change("RELOJ(006,002)%HE", concat(to_priority_4, "answer no\npress Cancelar")),
              HasSubstr("message Revise: El infotipo guardado no se pudo leer completo:|RELOJ(006,002)%HE|"
                        "Si acepta, sus campos quedan como los muestra la ventana"));
  EXPECT_EQ(groups(), before);
  change("RELOJ(006,002)%HE", concat(to_priority_4, "answer ok"));
  // The items are taken by place: CEDULA for EMPLEADO and TURNO for FECHA, while the third, DIA,
  // has no part left and is dropped.
  EXPECT_THAT(groups(), HasSubstr("|RELOJ_#%004%|%InfotipoOmitir(037,001,X,=)|NOV||1|5|LLAVE(CEDULA_#,TURNO_#)"));
}

TEST_F(InfotypeSessions, ARuleWithoutAFieldOfTheInfotypeIsRefused) {
  // The window of FIN first gets a constant with no field and is refused, so it stays open; with
  // VACIO it is then accepted. The last two accepts close the definition and the field form.
  const std::string told = change("RELOJ(006,002)%HE", R"(press ?Button5
      row ?QVRHI FIN
      press Registrar Campos
      type ?QVRHI:CAMPOINFO
      type ?QVRHI:TPREGLA Constante
      type ?LOC:DROPARG1 Blancos
      press Aceptar
      type ?QVRHI:CAMPOINFO VACIO
      press Aceptar
      press Aceptar
      press Aceptar)");
  EXPECT_THAT(told, HasSubstr("message Revise: La regla necesita un campo del infotipo"));
  // VACIO is no field of RELOJ in the dictionary, and the row gets position 1 and length 1.
  EXPECT_THAT(group("RELOJ(006,002)%HE"), HasSubstr("|VACIO_#||NOV|FIN|1|1|Constante(Blancos)"));
}

TEST_F(InfotypeSessions, ARowNameIsStoredWholeOrRefused) {
  // With _ and six digits, CODIGOEMPLEADO makes 14 + 7 = 21 characters, one over the limit of 20,
  // while CODIGOEMPLEAD makes exactly 20.
  run_sql(R"(INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C, POSINI, LONGITUD) VALUES
      ('RELOJ', 9, 'CODIGOEMPLEADO', 54, 10), ('RELOJ', 10, 'CODIGOEMPLEAD', 64, 9))");
  const std::string told = change("RELOJ(006,002)%HE", R"(press ?Button5
      row ?QVRK NOV:CONCEPTO
      press Registrar LLave
      type ?QVRK:CAMPOREL CODIGOEMPLEADO
      press Aceptar
      type ?QVRK:CAMPOREL CODIGOEMPLEAD
      press Aceptar
      row ?QVRHI HORAS
      press Registrar Campos
      type ?QVRHI:CAMPOINFO CODIGOEMPLEADO
      press Aceptar
      press Salir
      press Aceptar
      press Aceptar)");
  const std::string refusal =
      "message Revise: La fila del campo CODIGOEMPLEADO se llamaría CODIGOEMPLEADO_000001, que pasa de 20 "
      "caracteres|Escoja un campo de hasta 13 caracteres\n";
  // The refusal must come twice, once from the key field's window and once from the related
  // field's, with only the second window's opening in between.
  EXPECT_THAT(told, HasSubstr(refusal + "window Registro Campos Relacionados \n" + refusal)) << told;
  EXPECT_THAT(told, Not(HasSubstr("failed at"))) << told;
  EXPECT_THAT(group("RELOJ(006,002)%HE"), HasSubstr("|CODIGOEMPLEAD_#||NOV|CONCEPTO|64|9|\n"));
  EXPECT_THAT(group("RELOJ(006,002)%HE"), HasSubstr("LLAVE(CEDULA_#,CODIGOEMPLEAD_#,DIA_#)"));

  // A group stored with such a name is not written again until it is put right.
  run_sql(R"(INSERT INTO PLX (POLITICA, CNS, TPREG, NOM_CAMPO, DESCRIPCION, RELACION, ARCHIVO_REL, CAMPO_REL, POS_I,
      LONGITUD, REGLA) VALUES
      ('MULTI', 171, 'RELOJ(006,002)%L', 'RELOJ_000171', '%Infotipo', 'Archivo', 'NOV', '', 1, 5,
          'LLAVE(CODIGOEMPLEADO_000171)'),
      ('MULTI', 176, 'RELOJ(006,002)%L', 'CODIGOEMPLEADO_00017', '', 'Archivo', 'NOV', 'EMPLEADO', 54, 10, ''))");
  // The stored name CODIGOEMPLEADO_00017 is already cut to 20 characters and has lost the last
  // digit of 171.
  const std::string before = groups();
  EXPECT_THAT(change("RELOJ(006,002)%L", "press ?Button5\npress Aceptar\npress Aceptar\npress Cancelar"),
              HasSubstr("se llamaría CODIGOEMPLEADO_000171"));
  EXPECT_EQ(groups(), before);
}

// The sample's infotype, alone in its policy.
class SampleGroup : public Workspace {
 protected:
  SampleGroup() { load_sample(); }

  static std::vector<std::string> rows() {
    return split(query("SELECT CNS, TPREG, NOM_CAMPO, DESCRIPCION, CAMPO_REL, POS_I, LONGITUD, REGLA FROM PLX WHERE "
                       "POLITICA = 'MULTI' ORDER BY CNS"),
                 "\n");
  }

  // The rows that went, marked "-", and those that came, "+".
  static std::string moved(const std::vector<std::string>& before) {
    // Compares whole lines, each of which starts with the row's number. A changed row thus shows
    // as a pair of - and + lines, a renumbered one too, and no change gives no text.
    const std::vector<std::string> after = rows();
    std::string told;
    for (const std::string& line : before) {
      if (std::ranges::count(after, line) == 0) told += "- " + line + '\n';
    }
    for (const std::string& line : after) {
      if (std::ranges::count(before, line) == 0) told += "+ " + line + '\n';
    }
    return told;
  }
};

// Rows that the user did not change keep every byte, their numbers among them; a changed pair keeps its number, and a
// new one is numbered after the policy's rows. Letter case aside, the infotype of a record type is a file of the
// dictionary.
TEST_F(SampleGroup, AnEditWritesOnlyTheRowsThatItChanges) {
  struct Case {
    std::string_view stored;  // SET clause for the row numbered 6
    std::string_view script;
    std::string moved;
    std::string_view also = "";  // a statement
  };
  const std::string main =
      "1|RELOJ(006,002)%HE|RELOJ_000001|%InfotipoOmitir(037,001,X,=)||1|5|LLAVE(CEDULA_000001,TURNO_000001,DIA_000001)";
  // New rows are numbered in steps of five, so the first gets 31. In the third case row 6 has
  // Reloj for RELOJ and still belongs to the group, but isn't rewritten when the priority changes
  // the main row: only row 1 may move.
  const Case cases[] = {
      {"",
       "row ?QVRHI Concepto\npress Registrar Campos\ntype ?QVRHI:TPREGLA No\ntype ?QVRHI:CAMPOINFO DIA\npress Aceptar",
       "+ 31|RELOJ(006,002)%HE|DIA_000001|Concepto|CONCEPTO|24|8| \n"},
      {"", "row ?QVRHI CerosI\npress Registrar Campos\ntype ?LOC:ENTRYARG1 3\npress Aceptar",
       "- 21|RELOJ(006,002)%HE|TIEMPO_000001|Horas|HORAS|32|5|CerosI(2)\n"
       "+ 21|RELOJ(006,002)%HE|TIEMPO_000001|Horas|HORAS|32|5|CerosI(3)\n"},
      {"TPREG = 'Reloj(006,002)%HE'", "type ?LOC:PRIORIDAD 3",
       concat("- ", main, "\n+ ", replace_all(main, "_000001|", "_000001%003%|"), '\n')},
      // Nor the main row's name and key rule, as they were stored, when another row changes.
      {"", "row ?QVRHI CerosI\npress Registrar Campos\ntype ?LOC:ENTRYARG1 3\npress Aceptar",
       "- 21|RELOJ(006,002)%HE|TIEMPO_000001|Horas|HORAS|32|5|CerosI(2)\n"
       "+ 21|RELOJ(006,002)%HE|TIEMPO_000001|Horas|HORAS|32|5|CerosI(3)\n",
       "UPDATE PLX SET TPREG = 'reloj(006,002)%HE', REGLA = ' llave(CEDULA_000001,TURNO_000001,DIA_000001)' "
       "WHERE POLITICA = 'MULTI' AND CNS = 1"},
  };
  const std::vector<Plx> sample = Plx::table.rows(Plx::plxllave, {"MULTI"});
  for (const Case& test : cases) {
    run_sql("DELETE FROM PLX WHERE POLITICA = 'MULTI'");
    for (const Plx& row : sample) Plx::table.add(row);
    if (!test.stored.empty()) run_sql(concat("UPDATE PLX SET ", test.stored, " WHERE POLITICA = 'MULTI' AND CNS = 6"));
    if (!test.also.empty()) run_sql(test.also);
    const std::vector<std::string> before = rows();
    plt = *Plt::table.find(Plt::pltllave, {"MULTI"});
    plx = *Plx::table.find(Plx::plxllave, {"MULTI", 1});
    const std::string told = play(concat("press ?Button5\n", test.script, "\npress Aceptar\npress Aceptar"),
                                  [] { call_with(Request::change, VASK::WINUPDATE); });
    EXPECT_THAT(told, Not(HasSubstr("message"))) << test.script;
    EXPECT_EQ(moved(before), test.moved) << test.script << '\n' << told;
  }
}

// A main row that its windows would not have written keeps every byte on an unchanged accept, and nothing is asked.
TEST_F(SampleGroup, AMainRowAcceptedUnchangedIsNotWrittenAtAll) {
  const std::string record_type = "RELOJ(006,002)%HE";
  const std::string rule = "LLAVE(CEDULA_000001,TURNO_000001,DIA_000001)";
  const std::string items = "CEDULA_000001,TURNO_000001,DIA_000001";
  for (const std::string_view tpreg : {record_type, std::string()}) {
    // Ten spellings of the rule, tried with each record type: other letter case, blanks, a stray
    // letter or carriage return, and 250 extra characters after the bracket or inside it.
    for (const std::string& regla : std::vector<std::string>{
             rule, concat("llave(", items, ')'), "LLAVE(cedula_000001,turno_000001,dia_000001)",
             concat("  ", rule, "  "), std::string("LLAVE(CEDULA_000001, TURNO_000001 ,DIA_000001)"),
             replace_all(rule, ",T", ",ŁT"), replace_all(rule, ",T", ",\rT"), concat(rule, '\r'),
             rule + std::string(250, 'w'), concat("LLAVE(", items, std::string(250, 'w'), ')')}) {
      run_sql("UPDATE PLX SET TPREG = ?, REGLA = ? WHERE POLITICA = 'MULTI' AND CNS = 1", {tpreg, regla});
      const std::vector<std::string> before = rows();
      plt = *Plt::table.find(Plt::pltllave, {"MULTI"});
      plx = *Plx::table.find(Plx::plxllave, {"MULTI", 1});
      // Begins after the setup's own UPDATE, which would otherwise be noted.
      const StatementLog writes = note_writes();
      const std::string told =
          play("press ?Button5\npress Aceptar\npress Aceptar", [] { call_with(Request::change, VASK::WINUPDATE); });
      EXPECT_EQ(told, "window Registro de Campos de MultiImportacion\nwindow Definicion de  Infotipos\n")
          << tpreg << ' ' << regla;
      // Stronger than equal rows: a rewrite with the same bytes would leave the table alike but be
      // noted here.
      EXPECT_EQ(writes.lines(), "") << tpreg << ' ' << regla;
      ASSERT_EQ(moved(before), "") << tpreg << ' ' << regla;
    }
  }
}

// What the user changes of such a row is written, and what the windows could not read stays unless he agrees.
TEST_F(SampleGroup, AnEditOfAMainRowThatTheWindowsCantReadWholeWritesOnlyWhatTheUserChanged) {
  const std::string rule = "LLAVE(CEDULA_000001,TURNO_000001,DIA_000001)";
  const std::string wide = rule + std::string(250, 'w');
  const std::string main = concat("|RELOJ_000001|%InfotipoOmitir(037,001,X,=)||1|5|", rule);
  const std::string without_record_type = concat("1|", main);
  const std::string with_wide_rule = concat("1|RELOJ(006,002)%HE", replace_all(main, rule, wide));
  // Only in the name column is _000001 followed by a bar; in the rule a comma or bracket follows,
  // so the items stay.
  const auto with_priority = [](const std::string& row) { return replace_all(row, "_000001|", "_000001%003%|"); };
  struct Case {
    std::string stored;  // SET clause for the main row
    std::string_view script;
    std::string_view told;
    std::string moved;
  };
  const std::string priority = "type ?LOC:PRIORIDAD 3\npress Aceptar\npress Aceptar";
  const std::string unread =
      "message Revise: El infotipo guardado no se pudo leer completo:| %InfotipoOmitir(037,001,X,=)|";
  // The priority cases change the name alone, and the unread record type or rule keeps its bytes.
  // Rows 31, 36 and 41 are the key fields that the main row needs to head a group of RELOJ; the
  // sample's own keep RELOJ(006,002)%HE and don't count for it.
  const Case cases[] = {
      {"TPREG = ''", priority, "", concat("- ", without_record_type, "\n+ ", with_priority(without_record_type), '\n')},
      {"TPREG = ''", "type ?LOC:INFOTIPO RELOJ\npress Aceptar\nanswer no\npress Salir\npress Aceptar", unread, ""},
      // Once he agrees, the row heads a group, and keeps its number.
      {"TPREG = ''", "type ?LOC:INFOTIPO RELOJ\npress Aceptar\nanswer ok\npress Aceptar", unread,
       concat("- ", without_record_type, "\n+ 1|RELOJ", main,
              "\n+ 31|RELOJ|CEDULA_000001||EMPLEADO|0|0|\n+ 36|RELOJ|TURNO_000001||CONCEPTO|0|0|\n"
              "+ 41|RELOJ|DIA_000001||FECHA|0|0|\n")},
      {concat("REGLA = '", wide, "'"), priority, "",
       concat("- ", with_wide_rule, "\n+ ", with_priority(with_wide_rule), '\n')},
      {concat("REGLA = '", wide, "'"),
       "row ?QVRK NOV:CONCEPTO\npress Registrar LLave\ntype ?QVRK:CAMPOREL CLASE\npress Aceptar\npress Aceptar\n"
       "press Aceptar\nanswer no\npress Cancelar",
       "message Revise: El texto guardado no se pudo leer completo:|Regla de Validacion|Si acepta, queda como lo "
       "muestra la ventana",
       ""},
  };
  const std::vector<Plx> sample = Plx::table.rows(Plx::plxllave, {"MULTI"});
  for (const Case& test : cases) {
    run_sql("DELETE FROM PLX WHERE POLITICA = 'MULTI'");
    for (const Plx& row : sample) Plx::table.add(row);
    run_sql(concat("UPDATE PLX SET ", test.stored, " WHERE POLITICA = 'MULTI' AND CNS = 1"));
    const std::vector<std::string> before = rows();
    plt = *Plt::table.find(Plt::pltllave, {"MULTI"});
    plx = *Plx::table.find(Plx::plxllave, {"MULTI", 1});
    const std::string told =
        play(concat("press ?Button5\n", test.script), [] { call_with(Request::change, VASK::WINUPDATE); });
    EXPECT_THAT(told, HasSubstr(test.told)) << test.script;
    EXPECT_EQ(moved(before), test.moved) << test.script << '\n' << told;
  }
}

}  // namespace
}  // namespace quor
