// A form opened on a row that it did not make, and accepted as it stands, moves no byte of any table.

#include <set>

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

// The stored text as no window would have written it: in another letter case, with blanks at its ends, with a letter
// outside Windows-1252 or a CR where its first part begins, and wider than the record holds.
std::vector<Value> variants_of(std::string_view stored, std::size_t width) {
  if (blank(stored)) return {};
  const std::size_t inside = std::min(stored.find_first_of("(,") + 1, stored.size());
  const auto with_at = [&](std::string_view letter) {
    return concat(stored.substr(0, inside), letter, stored.substr(inside));
  };
  return {Value(lower(stored)), Value(upper(stored)), Value(concat("  ", stored, "  ")),
          Value(with_at("Ł")),  Value(with_at("\r")), Value(concat(stored, std::string(width + 3, 'w')))};
}

// Values that no window would have written, for a column of the type that holds `width` characters.
std::vector<Value> odd_values(Value::Type type, std::size_t width) {
  if (type == Value::Type::integer) return {Value(123456789), Value(-7), Value(2)};
  if (type == Value::Type::real) return {Value(1234567.891), Value(-0.5)};
  return {Value(std::string(width + 3, 'w')), Value("  xY  "), Value("ZZZ"), Value("Łódź"),
          Value("  A = 1\r  B = 2"),          Value("")};
}

// What the record keeps of a text column.
std::size_t width_of(const Schema& table, std::size_t at) {
  const Values kept = table.read_buffer();
  Values row = kept;
  row[at] = std::string(1000, 'w');
  table.fill_buffer(row);
  const std::size_t width = table.read_buffer()[at].text().size();
  table.fill_buffer(kept);
  return width;
}

// False where another row's unique key has the value already.
bool store_cell(const Schema& table, const Values& row, std::size_t at, const Value& value) {
  std::vector<std::string> tests;
  Values parameters{value};
  for (const std::string& column : table.identity()) {
    tests.push_back(column + " = ?");
    parameters.push_back(row[table.column_index(column)]);
  }
  try {
    run_sql(concat("UPDATE ", table.name(), " SET ", table.columns()[at].name, " = ? WHERE ", join(tests, " AND ")),
            parameters);
  } catch (const DatabaseError&) {
    return false;
  }
  return true;
}

void put_back(const Schema& table, const Result& rows) {
  run_sql(concat("DELETE FROM ", table.name()));
  const std::string marks = join(std::vector<std::string>(rows.names.size(), "?"), ", ");
  for (const Values& row : rows.rows) {
    run_sql(concat("INSERT INTO ", table.name(), " (", join(rows.names, ", "), ") VALUES (", marks, ')'), row);
  }
}

// The sample as it is loaded.
class Loaded : public Workspace {
 protected:
  Loaded() { load_sample(); }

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

 public:
  // `kind_of` prepares the buffers for a row and names its kind, or gives nothing for a row that the window can't open.
  // `opens` gives the row whose window shows the row swept, when that is another.
  template <class Record>
  void sweep(const Table<Record>& table, const Key& key, void (*form)(), std::string_view script,
             const std::function<std::optional<std::string>(const std::type_identity_t<Record>&)>& kind_of,
             const std::type_identity_t<std::function<Record(const Record&)>>& opens = {}) {
    std::set<std::string> kinds;
    std::string faults;
    for (const Record& row : table.rows(key)) {
      const auto kind = kind_of(row);
      if (!kind || !kinds.insert(*kind).second) continue;
      table.buffer() = row;
      const Values stored = table.read_buffer();
      for (std::size_t at = 0; at < stored.size(); ++at) {
        const Column& column = table.columns()[at];
        if (std::ranges::count(table.identity(), column.name) > 0) continue;
        std::vector<Value> values = odd_values(column.type, width_of(table, at));
        if (varies_stored_)
          std::ranges::copy(variants_of(stored[at].text(), width_of(table, at)), back_inserter(values));
        for (const Value& odd : values) {
          if (odd == stored[at] || !store_cell(table, stored, at, odd)) continue;
          kind_of(row);
          table.fill_buffer(table.reread(stored).value());
          if (opens) table.buffer() = opens(table.buffer());
          const std::vector<std::string> before = everything();
          const Result rows_before = run_sql(concat("SELECT * FROM ", table.name()));
          std::string told;
          std::string written;
          {
            const StatementLog writes = note_writes();
            told = play(script, [form] { call_with(Request::change, form); });
            written = writes.lines();
          }
          std::string moves = moved(before);
          if (asks_nothing_) moves += concat(contains(told, "falta «answer»") ? told : "", written);
          if (!moves.empty()) {
            faults += concat(*kind, ": ", column.name, " = «", odd.text(), "»\n", moves);
            put_back(table, rows_before);  // so that the next value meets the row as it was
          }
          store_cell(table, stored, at, stored[at]);
        }
      }
    }
    EXPECT_EQ(faults, "") << script;
  }

 protected:
  // Each text also takes the variants of its own value, which others read byte for byte, and a question on an unchanged
  // accept is a fault too.
  bool varies_stored_ = false;
  bool asks_nothing_ = false;
};

// The sample, with rows that its windows would not have written.
class Strangers : public Loaded {
 protected:
  Strangers() {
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
    run_sql("UPDATE VRF SET DESCRIPCION = ? WHERE ARCHIVO = 'EMP'", {wide});
    // The dictionary after the rows were written.
    run_sql("UPDATE VRH SET LONGITUD = 3 WHERE ARCHIVO = 'RELOJ' AND NOMBRE_C = 'CLASE'");
    run_sql("UPDATE VRH SET POSINI = 38 WHERE ARCHIVO = 'RELOJ' AND NOMBRE_C = 'ESTADO'");
    run_sql("UPDATE VRK SET DESCRIPCION = 'KEY(NOV:EMPLEADO,NOV:FECHA),NOCASE,PRIMARY' WHERE ARCHIVO = 'NOV'");
  }
};

using OddValuesInTheSample = Loaded;

template <class Record>
std::optional<std::string> of_any_kind(const Record& /*row*/) {
  return "";
}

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

// The kind of a field is its policy's type, its relation and its data type, and whether it is a key or heads an
// infotype.
std::optional<std::string> kind_of_field(const Plx& row) {
  if (!on_its_policy(row)) return std::nullopt;
  return concat(clip(plt.tipo), ' ', clip(row.relacion), ' ', clip(row.t_dato), row.ind_llave != 0 ? " key" : "",
                infotypes::is_main_row(row) ? " main" : "");
}

// Made from the schema: each window, over a row of each kind that it opens, with each column of the row in turn given
// each odd value of its type, and accepted unchanged. One window a case, so that each takes its own time.
struct Sweep {
  const char* window;
  std::function<void(Loaded&)> run;
};

void PrintTo(const Sweep& sweep, std::ostream* out) { *out << sweep.window; }

class OddValues : public Strangers, public testing::WithParamInterface<Sweep> {
 protected:
  OddValues() { varies_stored_ = asks_nothing_ = true; }
};

TEST_P(OddValues, StayWhenTheWindowAcceptsThemUnchanged) { GetParam().run(*this); }

Sweep field_form_of(const char* window, std::string_view type) {
  return {window, [type](Loaded& test) {
            test.sweep(Plx::table, Plx::plxllave, VASK::WINUPDATE, "press Aceptar",
                       [type](const Plx& row) -> std::optional<std::string> {
                         const auto kind = kind_of_field(row);
                         return kind && same_name(plt.tipo, type) ? kind : std::nullopt;
                       });
          }};
}

std::optional<std::string> of_list(const Plx& row) {
  if (!contains("LISTA", row.politica) || !on_its_policy(row)) return std::nullopt;
  return kind_of_field(row);
}

Sweep behind_a_list_field(const char* window, std::string_view script, bool over_files_only = false) {
  return {window, [script, over_files_only](Loaded& test) {
            test.sweep(Plx::table, Plx::plxllave, VASK::WINUPDATE, script,
                       [over_files_only](const Plx& row) -> std::optional<std::string> {
                         const bool over_files = same_name(row.relacion, "Suma") || same_name(row.relacion, "Contador");
                         return over_files_only && !over_files ? std::nullopt : of_list(row);
                       });
          }};
}

template <class Record>
Sweep form_of(const char* window, const Table<Record>& table, const Key& key, void (*form)(),
              std::optional<std::string> (*kind_of)(const Record&) = of_any_kind<Record>) {
  return {window,
          [&table, &key, form, kind_of](Loaded& test) { test.sweep(table, key, form, "press Aceptar", kind_of); }};
}

std::optional<std::string> by_type(const Plt& row) { return concat(clip(row.tipo), ' ', row.int_word); }

std::optional<std::string> by_word_type(const Dkct& row) {
  glo.tipopalabra = row.tipo;
  return std::string(clip(row.tipo));
}

const Sweep sweeps[] = {
    field_form_of("DocumentField", "Documento"),
    field_form_of("TemplateField", "Plantilla"),
    field_form_of("GenericTableField", "Tabla Generica"),
    field_form_of("MultiImportField", "MultiImportacion"),
    field_form_of("ImportField", "Importacion"),
    field_form_of("ExportField", "Exportacion"),
    field_form_of("Restriction", "Restriccion"),
    behind_a_list_field("ListFieldRule", "press ?Button7\npress ?Button3\npress Aceptar"),
    behind_a_list_field("ListFieldRuleLeft", "press ?Button7\npress Salir\npress Aceptar"),
    behind_a_list_field("ListFieldRuleTerm",
                        "press ?Button7\npress ?Button1\npress Aceptar\npress ?Button3\npress Aceptar"),
    behind_a_list_field("ListFieldFilePriorities", "press ?Button6\npress ?Button2\npress Aceptar", true),
    form_of("Policy", Plt::table, Plt::pltllave, vask::FrmPLT, by_type),
    {"PolicyFilter",
     [](Loaded& test) {
       test.sweep(Plt::table, Plt::pltllave, vask::FrmPLT, "press ?Button6\npress ?Button3\npress Aceptar",
                  [](const Plt& row) -> std::optional<std::string> {
                    if (!contains("IMNOV LISTA", row.politica)) return std::nullopt;
                    return std::string(clip(row.politica));
                  });
     }},
    form_of("Instructions", Plt::table, Plt::pltllave, vask::FrmPLTf, by_type),
    form_of("Module", Plm::table, Plm::plmllave, vask::FrmPLM),
    form_of("File", Vrf::table, Vrf::vrfllave, vask::FrmVRF),
    form_of("FileField", Vrh::table, Vrh::vrhllave, vask::FrmVRH),
    form_of("FileKey", Vrk::table, Vrk::vrkllave, Vask::FrmVRK),
    form_of("Function", Frf::table, Frf::frfllave, vask::FrmFRF),
    form_of("WorkVariable", Wrk::table, Wrk::wrkllave, vask::FrmWRK),
    form_of("Word", Dkct::table, Dkct::dkctllave1, Quor::FrmDKCT, by_word_type),
    form_of("Source", Dkft::table, Dkft::dkftllave, Quor::FrmDKFT),
    form_of("Tag", Dktg::table, Dktg::dktgllave, Quor::FrmDKTG),
};

INSTANTIATE_TEST_SUITE_P(Windows, OddValues, testing::ValuesIn(sweeps),
                         [](const testing::TestParamInfo<Sweep>& sweep) { return std::string(sweep.param.window); });

// Each row of an infotype, through the windows of its group; the sample's groups read back whole.
TEST_F(OddValuesInTheSample, StayWhenTheWindowsOfAnInfotypeAcceptUnchanged) {
  const auto main_row_of = [](const Plx& row) {
    for (const Plx& other : Plx::table.rows(Plx::plxllave, {row.politica})) {
      if (infotypes::is_main_row(other) && other.tpreg == row.tpreg) return other;
    }
    return row;
  };
  const auto of_a_group = [&](const Plx& row) -> std::optional<std::string> {
    if (!same_name(row.politica, "MULTI") || !on_its_policy(row) || !infotypes::is_main_row(main_row_of(row)))
      return std::nullopt;
    return concat(clip(row.nom_campo), ' ', clip(row.tpreg));
  };
  varies_stored_ = asks_nothing_ = true;
  for (const std::string_view steps : {"",
                                       "row ?QVRK NOV:EMPLEADO\npress Registrar LLave\npress Aceptar\n"
                                       "row ?QVRK NOV:FECHA\npress Registrar LLave\npress Aceptar\n"
                                       "row ?QVRHI EMPLEADO\npress Registrar Campos\npress Aceptar\n"}) {
    sweep(Plx::table, Plx::plxllave, VASK::WINUPDATE, concat("press ?Button5\n", steps, "press Aceptar\npress Aceptar"),
          of_a_group, main_row_of);
  }
}

// What the user changes is written, with what derives from it, and nothing else.
TEST_F(Loaded, AFormWritesWhatTheUserChangedAndWhatDerivesFromIt) {
  struct Case {
    std::string_view policy;
    int field;
    std::string_view stored;  // SET clause
    std::string_view script;
    std::string_view columns;
    std::string_view after;
  };
  const Case cases[] = {
      {"CARTA", 1, "CONSTANTE_ = 'K', CAMPO_REL = 'X'", "type ?PLX:DESCRIPCION Nuevo",
       "DESCRIPCION, RELACION, CONSTANTE_, CAMPO_REL, IDFFNC", "Nuevo|Funcion|K|X|NombreCompleto(EMP:EMPLEADO)"},
      {"CARTA", 1, "CONSTANTE_ = 'K', CAMPO_REL = 'X'", "type ?PLX:RELACION Constante",
       "RELACION, CONSTANTE_, ARCHIVO_REL, CAMPO_REL, IDFFNC", "Constante|K|||"},
      {"TARIF", 3, "CHARACT = 8, PIC_SCREEN = '@s40', VALIDACION = 'Requerido'", "type ?PLX:DESCRIPCION Nuevo",
       "DESCRIPCION, CHARACT, PIC_SCREEN, VALIDACION", "Nuevo|8|@s40|Requerido"},
      {"TARIF", 3, "CHARACT = 8, PIC_SCREEN = '@s40', VALIDACION = 'Requerido'", "type ?PLX:T_DATO Fecha",
       "T_DATO, CHARACT, PIC_SCREEN, VALIDACION", "Fecha|4|@D6.|Fecha"},
      {"TARIF", 3, "VALIDACION = 'No'", "type ?PLX:IND_LLAVE 1", "IND_LLAVE, VALIDACION", "1|Requerido"},
  };
  for (const Case& test : cases) {
    const std::string row = concat(" FROM PLX WHERE POLITICA = '", test.policy, "' AND CNS = ", test.field);
    run_sql(concat("UPDATE PLX SET ", test.stored, " WHERE POLITICA = '", test.policy, "' AND CNS = ", test.field));
    plt = *Plt::table.find(Plt::pltllave, {test.policy});
    plx = *Plx::table.find(Plx::plxllave, {test.policy, test.field});
    const std::string told =
        play(concat(test.script, "\npress Aceptar"), [] { call_with(Request::change, VASK::WINUPDATE); });
    EXPECT_EQ(query(concat("SELECT ", test.columns, row)), test.after) << test.script << '\n' << told;
  }
  // A key that the user made is counted.
  EXPECT_EQ(query("SELECT N_LLAVES FROM PLT WHERE POLITICA = 'TARIF'"), "3");

  // A policy's kind of document goes with its interface.
  for (const auto& [script, kind] :
       {std::pair{"type ?PLT:DESCRIPCION Otra", "Individual"}, {"type ?PLT:INT_WORD 0", ""}}) {
    plt = *Plt::table.find(Plt::pltllave, {"CARTA"});
    play(concat(script, "\npress Aceptar"), [] { call_with(Request::change, vask::FrmPLT); });
    EXPECT_EQ(query("SELECT TIPDCM FROM PLT WHERE POLITICA = 'CARTA'"), kind) << script;
  }
}

// A text stored wider than the window holds is cut only once the user has agreed.
TEST_F(Loaded, AFormAsksBeforeAnEditCutsWhatWasStoredWiderThanItHolds) {
  const std::string wide(300, 'd');
  run_sql("UPDATE PLX SET DESCRIPCION = ? WHERE POLITICA = 'CARTA' AND CNS = 1", {wide});
  const auto edit = [this](std::string_view answer) {
    plt = *Plt::table.find(Plt::pltllave, {"CARTA"});
    plx = *Plx::table.find(Plx::plxllave, {"CARTA", 1});
    return play(concat("type ?PLX:DESCRIPCION Nueva\npress Aceptar\n", answer),
                [] { call_with(Request::change, VASK::WINUPDATE); });
  };
  const std::string description = "SELECT DESCRIPCION FROM PLX WHERE POLITICA = 'CARTA' AND CNS = 1";
  EXPECT_THAT(edit("answer no\npress Cancelar"),
              HasSubstr("El texto guardado no se pudo leer completo:|Descripción|Si acepta, queda como lo muestra"));
  EXPECT_EQ(query(description), wide);
  edit("answer ok");
  EXPECT_EQ(query(description), "Nueva");
}

}  // namespace
}  // namespace quor
