/*
 * Composes the stored texts of infotypes and rules from their parts, reads them back and compares
 * both directions. An infotype definition is written into a Plx row by armar_infotipo and
 * recovered by leer_infotipo. A rule text is split by separar_regla, read into slots by
 * leer_funcion, then settled and composed again, so a regular text must survive an edit unchanged
 * while an odd one ends up in a regular form.
 */
#include "fields/infotypes/texts.h"

#include <gtest/gtest.h>

#include "fields/infotypes/rules.h"

namespace quor::infotypes {
namespace {

TEST(InfotypeTexts, MainRowsAreComposedAndReadBack) {
  const Infotype infotype{{.archivo = "IT", .posini = 1, .longitud = 2},
                          {{.nombre_c = "CLASE", .posini = 12, .longitud = 3},
                           {.nombre_c = "TODO", .posini = 12, .longitud = 9},
                           {.nombre_c = "LEJOS", .posini = 1200, .longitud = 1}}};
  const std::pair<Definition, std::string> cases[] = {
      {{"IT", "NOV"}, "IT|IT_000045|%Infotipo"},
      {{"IT", "NOV", 7, "CLASE"}, "IT(012,003)%|IT_000045%007%|%Infotipo"},
      {{"IT", "NOV", 99, "TODO", "(a,b)"}, "IT(012,009)%(a,b)|IT_000045%099%|%Infotipo"},
      {{"IT", "NOV", 0, "", "", "CLASE", "<>", "0"}, "IT|IT_000045|%InfotipoOmitir(012,003,0,<>)"},
      {{"IT", "NOV", 0, "", "", "LEJOS", "", " 5%"}, "IT|IT_000045|%InfotipoOmitir(1200,001, 5%,)"},
  };
  for (const auto& [definition, texts] : cases) {
    // The leftover campo_rel has to be cleared by armar_infotipo: the joined text below ends in
    // NOV only if it is empty.
    Plx row{.cns = 45, .campo_rel = "VIEJO"};
    armar_infotipo(definition, infotype, row);
    EXPECT_EQ(concat(row.tpreg, '|', row.nom_campo, '|', row.descripcion), texts);
    EXPECT_EQ(concat(row.pos_i, row.longitud, row.relacion, row.archivo_rel, row.campo_rel), "12ArchivoNOV");
    EXPECT_EQ(leer_infotipo(row, infotype), definition) << texts;
  }
}

std::string composed(std::string_view name, Slots slots, std::string_view funcion = "") {
  const RuleType& type = rule_type(name);
  // Settles the by-value copy in place, before armar_funcion builds the text from it.
  type.settle_lists(slots);
  return stored_rule(type.name, type.armar_funcion(slots, funcion));
}

// As when the editor is opened on a stored rule and accepted.
std::string edited(std::string_view stored, const Infotype& infotype = {}) {
  const Rule rule = separar_regla(stored);
  return composed(rule.type, rule_type(rule.type).leer_funcion(rule.funcion, infotype), rule.funcion);
}

TEST(Rules, EveryTypeIsComposedAndReadBack) {
  // With each entry and valor filled, the expected text shows what a type ignores: CerosI keeps
  // just a, and No stores a single space.
  const Slots typed{.entries = {"a", "b", "c", "d", "e", "f"}, .valor = "15"};
  const struct {
    std::string_view type;
    Slots slots;
    std::string_view stored;
  } cases[] = {
      {"No", typed, " "},
      {"Constante", typed, "Constante(15)"},
      {"Constante", {.lists = {"blancos"}, .valor = "15"}, "Constante(Blancos)"},
      {"Fecha", {.entries = {"", "", "30"}, .lists = {"DDMMAAAA", "No"}}, "Fecha(DDMMAAAA)"},
      {"Fecha", {.entries = {"", "", "30"}, .lists = {"", "-"}}, "Fecha(AAAAMMDD,-,30)"},
      {"Reemplazar", {.entries = {"'", "", "'x"}}, "Reemplazar(',,'x,,,)"},
      {"PegarCampos", typed, "PegarCampos(a,b,c,d,e,f)"},
      {"CerosI", typed, "CerosI(a)"},
      {"CerosD", {}, "CerosD()"},
      {"SinCeros", {}, "SinCeros()"},
      {"SinCeros", {.lists = {"CCO"}}, "SinCeros(Cco)"},
      {"TablaGe", typed, "TablaGe"},
      {"Salario", {}, "Salario(Igual,No,No)"},
      {"Salario", {.lists = {"HorasDia", "Punto", "100"}}, "Salario(HorasDia,Punto,100)"},
      {"TablaEq", {}, "TablaEq(No)"},
      {"BuscarEMV", typed, "BuscarEMV(a)"},
      {"BuscarCns", typed, "BuscarCns(a)"},
      {"Modulo", {.entries = {"", "b"}}, "Modulo(,b,,,,)"},
      {"BscDefinitiva", typed, "BscDefinitiva"},
      {"CalcularHoras",
       {.entries = {"F_FIN", "b", "c"}, .lists = {"", "MMDDAAAA", "", "", "DiasFactor"}},
       "CalcularHoras(F_FIN,MMDDAAAA,c,AAAAMMDD,DiasFactor,No)"},
      {"NvsTaa", typed, "NvsTaa"},
  };
  // Entries and lists share argument positions. In CalcularHoras the list value MMDDAAAA takes the
  // second place instead of b, c fills the third, and the empty fourth and sixth lists become
  // AAAAMMDD and No.
  for (const auto& [type, slots, stored] : cases) {
    EXPECT_EQ(composed(type, slots), stored);
    EXPECT_EQ(edited(stored), stored);
  }
}

TEST(Rules, OddStoredTexts) {
  // Type and list names match in any case, and a missing closing parenthesis is tolerated.
  // Arguments beyond those a type takes are dropped, as is text after the parenthesis.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Fecha", " "},
      {"(a)", " "},
      {"TablaGe(DDMMAAAA)", "TablaGe(DDMMAAAA)"},
      {"FECHA(ddmmaaaa,*,3", "Fecha(DDMMAAAA)"},
      {"CerosI(1,2) resto", "CerosI(1)"},
      {"PegarCampos(A_000005,B,,,,,G)", "PegarCampos(A,B,,,,)"},
  };
  for (const auto& [stored, after_editing] : cases) EXPECT_EQ(edited(stored), after_editing) << stored;

  // Names known to the infotype keep their underscore, so F_FIN_000005 loses just its number,
  // while the unknown F_X is cut to F.
  const Infotype infotype{{}, {{.nombre_c = "F_INI"}, {.nombre_c = "F_FIN"}}};
  EXPECT_EQ(edited("Modulo(F_INI,F_FIN_000005,F_X,A_000005,,)", infotype), "Modulo(F_INI,F_FIN,F,A,,)");
}

}  // namespace
}  // namespace quor::infotypes
