/*
 * Checks the text form of query terms in both directions: rows are composed with armar_query, read
 * back with leer_query, and compared, first on fixed cases and then on seeded random ones. The
 * later tests play scripts against the windows through the Workspace fixture. They fill tables
 * with run_sql and set globals such as glo, plt and qquery, then look at the transcript and at
 * what the globals hold afterwards. Steps within a test share that state, so their order matters.
 */
#include <random>

#include "fields/query_text.h"
#include "frame/procedures.h"
#include "platform/suite/tables/policies.h"
#include "platform/ui/request.h"
#include "support/workspace.h"

namespace quor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const QueryTarget filter;
QueryTarget rule(const char* relation) { return {true, relation, "COL"}; }

// The default value ends in a blank on purpose: "V 1 " must come out as V 1, with the inner blank
// kept and the last one dropped.
Qquery term(const char* kind, const char* field = "AREA", std::uint8_t priority = 1) {
  return {"EMP", field, "", kind, "OFI", ">=", "V 1 ", priority, "si", "no"};
}

// Takes the place of the dictionary for the reader: whatever field of EMP is accepted, while a
// term on another file finds nothing and is skipped.
std::optional<Qquery> any_employee_field(std::string_view file, std::string_view field) {
  return file == "EMP" ? std::optional(Qquery{file, field}) : std::nullopt;
}

// The file is left out, since the lookup above lets only EMP through.
std::string summary(const Qquery& row) {
  return concat(row.cns, '|', row.campo, '|', row.tipo, '|', row.comparacion, '|', row.archivojoin, '|', row.parametro,
                '|', row.valorsi, '|', row.valorno);
}

std::vector<std::string> read_back(std::string_view text) {
  std::vector<std::string> rows;
  for (const Qquery& row : leer_query(text, any_employee_field)) rows.push_back(summary(row));
  return rows;
}

TEST(QueryText, EachTermIsExactToTheByte) {
  // In the fifth case only the Contar rows survive a Contador target, by rising priority: A with 2
  // comes before B with 9 although B was given first. In the sixth the row of priority 2 makes the
  // condition and the Dato row of priority 1 leaves no trace.
  const struct {
    std::vector<Qquery> rows;
    QueryTarget target;
    const char* text;
  } cases[] = {
      {{term("Join")},
       rule("Suma"),
       " #RELACION(ARCHIVO(EMP)CAMPO(AREA) OPERADOR(>=)  ARCHIVOJOIN(OFI)  CAMPOJOIN(V 1)#"},
      {{term("Variable")},
       filter,
       " #VARIABLE(ARCHIVO(EMP)CAMPO(AREA) OPERADOR(>=)  ARCHIVOJOIN(OFI)  CAMPOJOIN(V 1)#"},
      {{term("dato")}, filter, " #DATO(ARCHIVO(EMP)CAMPO(AREA) OPERADOR(>=)  PARAMETRO(V 1)#"},
      {{term("Sumar")}, rule("suma"), " #SUMAR(ARCHIVO(EMP)CAMPO(AREA)#"},
      {{term("Contar", "B", 9), term("Contar", "A", 2), term("Dato", "C", 0), term("", "D", 3)},
       rule("Contador"),
       " #CONTAR(ARCHIVO(EMP)CAMPO(A)# #CONTAR(ARCHIVO(EMP)CAMPO(B)#"},
      {{term("", "LAST", 2), term("Dato")},
       rule("Comparacion"),
       "#IF (ARCHIVO(EMP)CAMPO(LAST) OPERADOR(>=) PARAMETRO(V 1) THEN COLUMNA(COL) VALORSI(si) ELSE VALORNO(no)#"},
      {{term("Dato")}, rule("Archivo"), ""},
  };
  for (const auto& [rows, target, text] : cases) {
    const ComposedQuery query = armar_query(rows, target);
    EXPECT_EQ(query.text, text);
    // Composing nothing is not a refusal: the Archivo case gives an empty text and an empty
    // refusal.
    EXPECT_EQ(query.refusal, "");
  }
}

TEST(QueryText, ReadingSkipsWhatIsMalformed) {
  // ZZZ is unknown and takes no number, so the terms on b, C and B count 1, 2 and 3. The second
  // term on B falls on the row of the first: it brings number 3 and Sumar, the operator goes and
  // Uno stays. OTRO is no known kind and its operator is not closed, so C keeps only its number
  // and field. The term on D has no closing # and is dropped.
  EXPECT_THAT(
      read_back("x #DATO(ARCHIVO(ZZZ)CAMPO(A)# y #dato(archivo(emp)campo(b) operador(=) parametro(Uno)#"
                "#OTRO(ARCHIVO(EMP)CAMPO(C) OPERADOR(<# #SUMAR(ARCHIVO(EMP)CAMPO(B)# #DATO(ARCHIVO(EMP)CAMPO(D)"),
      ElementsAre("3|B|Sumar|||Uno||", "2|C||||||"));
}

// What the text keeps of a row.
Qquery as_written(Qquery row, bool is_condition) {
  // Has to come first, because the tests below go by the kind: a Sumar condition keeps its
  // operator and value, and a Join condition loses its joined file.
  if (is_condition) row.tipo = "Dato";
  if (!is_condition) row.valorsi = row.valorno = "";
  if (row.tipo != "Join" && row.tipo != "Variable") row.archivojoin.clear();
  if (row.tipo == "Sumar" || row.tipo == "Contar") row.comparacion = row.parametro = "";
  return row;
}

TEST(QueryText, WhateverIsAcceptedReadsBackToTheSameTerms) {
  const std::vector<std::string> kinds = split("Join|Variable|Dato|Sumar|Contar", "|");
  // Pieces of the syntax itself, to tempt the reader into ending a value early. None can hold a
  // bar, which summary uses as its separator.
  const std::vector<std::string> pieces = split("a|Ñ| |,|(|'|7|x y|CAMPOJOIN(|valorno(|ARCHIVOJOIN(|IF |)|#", "|");
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(1);
  // Up to three pieces, cut to the field's width and clipped, because trailing blanks would not
  // survive the text and the comparison would fail for no reason.
  const auto value = [&](std::size_t width) {
    std::string text;
    for (auto count = random() % 4; count > 0; --count) text += pieces[random() % pieces.size()];
    return std::string(clip(left(text, width)));
  };

  int accepted = 0;
  for (int round = 0; round < 5000; ++round) {
    const bool is_condition = round % 3 == 0;
    std::vector<Qquery> rows;
    std::vector<std::string> expected;
    // A condition has one row; the other rounds have one to five, as round 4 has 1 + 4. The
    // priority is the row's position, which is also the number that reading gives it, and the
    // field name is built from it so that no two rows merge.
    for (std::uint8_t at = 1; at <= (is_condition ? 1 : 1 + (round % 5)); ++at) {
      rows.push_back({"EMP", concat('F', at), "", kinds[random() % kinds.size()], "OFI", "<=", value(40), at, value(20),
                      value(20)});
      expected.push_back(summary(as_written(rows.back(), is_condition)));
    }
    // Shuffled only after the expected list is complete, so composing has to restore the order by
    // priority.
    std::ranges::shuffle(rows, random);
    const ComposedQuery query = armar_query(rows, is_condition ? QueryTarget{true, "Comparacion", value(20)} : filter);
    if (!query.refusal.empty()) continue;
    ++accepted;
    ASSERT_LE(length(query.text), longest_query);
    ASSERT_EQ(read_back(query.text), expected) << query.text;
  }
  // Refused rounds are skipped above, so without this a composer that refused everything would
  // pass.
  EXPECT_GT(accepted, 1000);
}

class QueryWindows : public Workspace {
 protected:
  // Uses glo.qrytexto both ways: the list of files goes in, and the query text is there when the
  // window closes. The transcript is what is returned.
  std::string build_filter(std::string_view files, std::string_view script) {
    glo.qryorigen = "PLT";
    glo.qrytexto = files;
    return play(script, [] { call_with(Request::change, Quor::winSlcQQUERY); });
  }
};

TEST_F(QueryWindows, LeavingUnacceptedGivesTheStoredTextBackWhole) {
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('EMP')");
  run_sql("INSERT INTO VRH (ARCHIVO, NOMBRE_C) VALUES ('EMP', 'AREA')");
  // No term can be read from this, so only a text handed back untouched passes.
  plt.filtro = std::string(255, 'x');
  build_filter("EMP", "press Registrar Query\ntype ?QQUERY:CNS 1\npress Aceptar\npress Salir");
  EXPECT_EQ(glo.qrytexto.str(), plt.filtro.str());
  // With no files given the window stops at a message, and the stored text must still take the
  // place of the empty list.
  EXPECT_EQ(build_filter("", ""), "message Revise: Campos para Query no definidos\n");
  EXPECT_EQ(glo.qrytexto.str(), plt.filtro.str());
}

TEST_F(QueryWindows, ATermOnAFieldWithALongNameIsNotLost) {
  const std::string name(35, 'N');
  run_sql("INSERT INTO VRH (ARCHIVO, NOMBRE_C) VALUES ('EMP', ?)", {name});
  // The text holds only the first 30 of the name's 35 letters, so the term survives only if the
  // field is matched by that cut name.
  plt.filtro = concat(" #DATO(ARCHIVO(EMP)CAMPO(", left(name, 30), ") OPERADOR(=)  PARAMETRO()#");
  build_filter("", "press Aceptar");
  EXPECT_EQ(globalresponse, Response::completed);
  EXPECT_EQ(glo.qrytexto.str(), plt.filtro.str());
}

// Accepted unchanged, the stored text goes back as it was stored; changed, the user is asked before what can't be read
// back is lost.
TEST_F(QueryWindows, AcceptingAsksBeforeTheUsersChangeLosesWhatWasNotReadBack) {
  run_sql("INSERT INTO VRH (ARCHIVO, NOMBRE_C) VALUES ('EMP', 'AREA'), ('EMPLEA', 'SUELDO')");
  const std::string whole = " #DATO(ARCHIVO(EMP)CAMPO(AREA) OPERADOR(=)  PARAMETRO(1)#";
  const std::string changed = " #DATO(ARCHIVO(EMP)CAMPO(AREA) OPERADOR(=)  PARAMETRO(7)#";
  // What reading loses in the four that ask: a value with parentheses of its own; lower case and
  // outer blanks; a file name of eight letters that is read as EMPLEA; a second term whose file
  // the dictionary lacks.
  const struct {
    std::string stored;
    std::string rewritten;  // empty when the change is written without asking
  } cases[] = {
      {whole, ""},
      {" #DATO(ARCHIVO(EMP)CAMPO(AREA) OPERADOR(=)  PARAMETRO(Today()+1)#", changed},
      {"  #dato(archivo(emp)campo(area) operador(=)  parametro(1)#  ", changed},
      {" #SUMAR(ARCHIVO(EMPLEADO)CAMPO(SUELDO)#", " #DATO(ARCHIVO(EMPLEA)CAMPO(SUELDO) OPERADOR(=)  PARAMETRO(7)#"},
      {whole + " #DATO(ARCHIVO(OTRO)CAMPO(X)#", changed},
  };
  // Ends with the Aceptar of the term's own form; each use adds the button that closes the list.
  const std::string change = "press Registrar Query\ntype ?QQUERY:TIPO Dato\ntype ?QQUERY:PARAMETRO 7\npress Aceptar\n";
  for (const auto& [stored, rewritten] : cases) {
    plt.filtro = stored;
    EXPECT_THAT(build_filter("", "press Aceptar"), Not(HasSubstr("completo"))) << stored;
    EXPECT_EQ(globalresponse, Response::completed);
    EXPECT_EQ(glo.qrytexto.str(), stored);
    if (rewritten.empty()) {
      EXPECT_THAT(build_filter("", change + "press Aceptar"), Not(HasSubstr("completo"))) << stored;
      EXPECT_EQ(glo.qrytexto.str(), changed);
      continue;
    }
    // Answering no leads back to the window, so the script still has to leave it, and the stored
    // text stays.
    EXPECT_THAT(build_filter("", change + "press Aceptar\nanswer no\npress Salir"),
                HasSubstr(concat("no se pudo leer completo:|", stored, "|Si acepta queda así:|", rewritten)));
    EXPECT_EQ(glo.qrytexto.str(), stored);
    build_filter("", change + "press Aceptar\nanswer ok");
    EXPECT_EQ(glo.qrytexto.str(), rewritten);
  }
}

TEST_F(QueryWindows, AJoinOffersTheFieldsOfTheJoinedFileWhateverItsLength) {
  run_sql("INSERT INTO VRH (ARCHIVO, NOMBRE_C) VALUES ('EMPLEA', 'CEDULA'), ('EMPLEB', 'CODIGO'), ('EMPLE', 'OTRO')");
  glo.qryorigen = "PLX";
  plx.relacion = "Suma";
  plt.primario = "EMPLE";
  // EMPLE is the beginning of the other two names, so a match by prefix would offer fields of the
  // wrong file.
  for (const char* file : {"EMPLEB", "EMPLE"}) {
    qquery = {.archivo = "NOV", .campo = "EMPLEADO", .tipo = "Join", .archivojoin = file};
    EXPECT_THAT(play("press ?Button4\nshow\npress Seleccionar\npress Aceptar",
                     [] { call_with(Request::change, Quor::FrmQQUERY); }),
                HasSubstr(concat("* ", file == std::string_view("EMPLE") ? "OTRO" : "CODIGO", " |")))
        << file;
  }
}

TEST_F(QueryWindows, AValueWithACommaIsRefused) {
  glo.qryorigen = "PLT";
  qquery = {.archivo = "EMP", .campo = "AREA", .tipo = "Dato", .comparacion = "=", .cns = 1};
  EXPECT_THAT(play("type ?QQUERY:PARAMETRO 12,50\ntype ?QQUERY:PARAMETRO 12.50\npress Aceptar",
                   [] { call_with(Request::change, Quor::FrmQQUERY); }),
              HasSubstr("no puede llevar comas; escriba los decimales con punto : 12,50"));
  EXPECT_EQ(qquery.parametro, "12.50");
  // Set without the form, to show that composing refuses the comma by itself.
  qquery.parametro = "12,50";
  EXPECT_THAT(armar_query({qquery}, filter).refusal, HasSubstr("comas"));
}

TEST_F(QueryWindows, AFileListThatDoesNotFitIsRefused) {
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('AAAAAA'), ('BBBBBB'), ('CCCCCC'), ('DDDDDD'), ('EE'), ('FFF')");
  // The list as it came has 38 characters, counting NO, the empty place and the commas. Priority 0
  // takes FFF out; the five known files left need 26 letters and 4 commas, exactly 30. The last
  // answer accepts the loss of NO, which is not in VRF.
  EXPECT_THAT(play("press Aceptar\nrow ?QVRF FFF\ndouble ?QVRF\ntype ?QVRF:CNS 0\npress Aceptar\npress Aceptar\n"
                   "answer ok",
                   [] { Quor::winSlcQVRF("ee,DDDDDD,NO,FFF,CCCCCC,,BBBBBB,AAAAAA"); }),
              HasSubstr("La lista de archivos ocupa 38 caracteres y solo caben 30"));
  EXPECT_EQ(glo.qrytexto.str(), "EE,DDDDDD,CCCCCC,BBBBBB,AAAAAA");
}

// Until a priority changes the list goes back as it came; then the user is told of the files that it loses.
TEST_F(QueryWindows, AFileListKeepsWhatTheWindowCantShowUntilAPriorityChanges) {
  run_sql("INSERT INTO VRF (ARCHIVO) VALUES ('EMP'), ('NOV')");
  // Lower case, a leading blank, an unknown file and an empty place: each would change if the list
  // were composed again.
  for (const char* list : {"nov,ZZZ", " NOV", "ZZZ", "NOV,,EMP"}) {
    play("press Aceptar", [list] { Quor::winSlcQVRF(list); });
    EXPECT_EQ(glo.qrytexto.str(), list);
  }
  const auto reorder = "row ?QVRF EMP\ndouble ?QVRF\ntype ?QVRF:CNS 1\npress Aceptar\npress ?Button2\n";
  // Cleared so that a cancelled window that wrote its list would show.
  glo.qrytexto.clear();
  EXPECT_THAT(play(concat(reorder, "answer cancel\npress ?Close"), [] { Quor::winSlcQVRF("nov,ZZZ"); }),
              HasSubstr("La lista nombra archivos que el diccionario no tiene:|ZZZ|"));
  EXPECT_EQ(glo.qrytexto.str(), "");
  play(concat(reorder, "answer ok"), [] { Quor::winSlcQVRF("nov,ZZZ"); });
  EXPECT_EQ(glo.qrytexto.str(), "EMP,NOV");
}

// As every list sorts: accents aside, ñ after n.
TEST_F(QueryWindows, TheListsOfFilesAndFieldsAreInSpanishOrder) {
  // By bytes the accented initials would come after all the plain ones. CNS follows this unsorted
  // order, so sorting by it fails too.
  const std::vector<std::string> words = {"ÇELIK", "CABO", "OLA", "ÑANDU", "NAVE", "ÂMBAR", "BETA"};
  const std::vector<std::string> sorted = {"ÂMBAR", "BETA", "CABO", "ÇELIK", "NAVE", "ÑANDU", "OLA"};
  for (std::int64_t at = 0; at < std::ssize(words); ++at) {
    run_sql("INSERT INTO VRF (ARCHIVO) VALUES (?)", {words[at]});
    run_sql("INSERT INTO VRH (ARCHIVO, CNS, NOMBRE_C) VALUES ('ÂMBAR', ?, ?)", {at, words[at]});
  }
  // The column's cells, in the order shown, headings aside.
  const auto listed = [](const std::string& shown, std::size_t column) {
    // A table line has " | " in it. Its first six characters are a margin and the first such line
    // holds the headings, so at least that line must be there.
    std::vector<std::string> cells;
    for (const std::string& line : split(shown, "\n")) {
      if (line.find(" | ") != std::string::npos) cells.push_back(split(line.substr(6), " | ")[column]);
    }
    return std::vector(cells.begin() + 1, cells.end());
  };
  EXPECT_EQ(listed(play("show ?QVRF\npress ?Close", [] { Quor::winSlcQVRF(""); }), 0), sorted);
  EXPECT_EQ(listed(build_filter("ÂMBAR", "show ?QQUERY\npress Salir"), 1), sorted);
}

}  // namespace
}  // namespace quor
