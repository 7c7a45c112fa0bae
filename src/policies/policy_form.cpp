// The form of one policy. Which fields it shows and requires follows from the type, the kind of document and the
// primary file.

#include "frame/form.h"
#include "frame/globals.h"
#include "frame/policy_types.h"
#include "frame/primary_file.h"
#include "frame/procedures.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/policies.h"
#include "platform/system/paths.h"

namespace quor {
namespace {

// Unlike the lists, the form knows a type only as it is spelled in the drop list.
bool is(std::string_view type) { return same_name(plt.tipo, type); }
// These tests read plt at each call and are handed to the controls as they are, so fields come and
// go while the user edits. One test builds on another: a change in is_transfer reaches the data
// file, the folder, the primary file and the filter.
bool is_plain() { return is(policy_type::politica); }
bool is_document() { return is(policy_type::documento); }
bool is_multiple() { return is(policy_type::multiimportacion); }
bool is_transfer() { return is(policy_type::importacion) || is(policy_type::exportacion); }
// A transfer on the primary file MCN makes order and break compulsory, shows two more entries and
// takes away the filter's lookup button.
bool is_accounting() { return is_transfer() && same_name(plt.primario, "MCN"); }

bool has_interface() { return is_document() && plt.int_word != 0; }
bool is_letter() { return has_interface() && same_name(plt.tipdcm, "Individual"); }
bool is_rtf() { return has_interface() && same_name(plt.tipdcm, "Rtf"); }
// Whatever is neither Individual nor Rtf counts as a sheet: "Lista", but a blank or unknown kind
// as well. check_document_kind catches the unknown ones.
bool is_sheet() { return has_interface() && !is_letter() && !is_rtf(); }

// For a document with int_word 1 and kind "Lista", is_sheet holds, and with it the model document,
// the folder, the primary file and the filter; has_data_file does not. With "Rtf" only the primary
// file remains.
bool has_model_document() { return is_letter() || is_sheet(); }
bool has_data_file() { return is_transfer() || is_multiple(); }
bool has_folder() { return has_model_document() || has_data_file(); }
bool has_primary_file() { return has_interface() || has_data_file() || is(policy_type::restriccion); }
bool has_filter() { return is_transfer() || is_sheet(); }

// One test for both, so that a field is never demanded while it is hidden.
Control needed_when(const Predicate& test, Control control) {
  return std::move(control).shown_when(test).required_when(test);
}

// The order matters: without the interface the caption is a question, and only with it does the
// kind name the program.
const char* interface_text() {
  if (!has_interface()) return "Con Interfase ?";
  if (is_sheet()) return "Interfase Excel";
  return is_rtf() ? "Interfase Word Rtf" : "Interfase Word";
}

// When the user chooses the type or the interface; a stored policy keeps what it has while he keeps them.
void fill_in_what_the_type_implies() {
  // The starting text of a program has no place in a document with the interface; any other
  // instruction text is kept.
  if (has_interface() && same_name(plt.instruccion, "CODE")) plt.instruccion.clear();
  if (has_interface() && blank(plt.tipdcm)) plt.tipdcm = "Individual";
  // Runs even for a type without documents, so a kind never outlives the flag: with int_word 0,
  // the "Individual" that a new policy starts with is blank again after this line.
  if (plt.int_word == 0) plt.tipdcm.clear();
  if (is_multiple() && blank(plt.retirados)) plt.retirados = "N";
}

// Whoever reads the model adds the extension.
void drop_model_extension() {
  // "LIB\base.mdl" becomes "LIB\base"; another extension is left in place.
  if (same_name(extension_of(plt.usermdl), ".mdl")) plt.usermdl = without_extension(plt.usermdl);
}

// Leaves usermdl alone when the user cancels or the path is too long. The extension comes off
// before the length is measured, so it does not count toward the 60.
void choose_user_model() {
  const auto file = choose_file({.title = "Buscar Modelos", .masks = {{"Modelos", "*.mdl"}}});
  if (!file) return;
  const std::string name(without_extension(*file));
  if (length(name) > decltype(plt.usermdl)::width) {
    return message("La ruta del modelo pasa de 60 caracteres|" + name, "Revise", Sign::exclamation);
  }
  plt.usermdl = name;
}

// An unknown code empties the vrf buffer instead of leaving the last file in it, and the blank
// archivo then makes the answer false.
bool fetch_primary_file() {
  vrf = primary_file(plt.primario).value_or(Vrf{});
  return !blank(vrf.archivo);
}

// A pick that the stored five characters would not find again is no pick.
void pick_primary_file() {
  // The picker leaves its choice in vrf and its outcome in globalresponse. A rival is another file
  // that agrees in the stored characters: "CLIENTE1" and "CLIENTE2" would both be kept as "CLIEN".
  Quor::SlcVRF();
  if (globalresponse != Response::completed) return;
  const std::string rival = primary_file_rival(vrf.archivo);
  if (rival.empty()) return;
  message(concat("El archivo ", clip(vrf.archivo), " se guarda como ", left(vrf.archivo, 5),
                 ", que no lo distingue de ", rival, "|Escoja otro archivo"),
          "Revise", Sign::exclamation);
  // Turns the completed pick into a cancelled one, so that the lookup does not take the code over
  // into the policy.
  globalresponse = Response::cancelled;
}

// qrytexto serves both ways: it carries the primary file in and the finished filter out. The
// filter of the policy changes only if the call succeeds; otherwise qrytexto may still hold the
// file's code.
void build_filter() {
  glo.qrytexto = clip(plt.primario);
  glo.qryorigen = "PLT";
  if (call_with(Request::change, Quor::winSlcQQUERY)) plt.filtro = glo.qrytexto;
}

// Keeps no state of its own: values live in plt, and the tests above decide what is shown,
// required and how it is captioned.
class PolicyForm : public Form<Plt> {
 public:
  PolicyForm()
      : Form("vask:FrmPLT",
             {.insert = "Insertando Politicas", .change = "Cambiando Politicas", .history_key = usual_history_key}) {}

 private:
  void prime_fields() override {
    // A list limited to one type passes that type on to the policies added from it. The type must
    // be set before the last step, which derives the other values from it.
    plt.tipo = blank(vord::glo.tipoplt) ? policy_type::politica : clip(vord::glo.tipoplt);
    plt.tipdcm = "Individual";
    fill_in_what_the_type_implies();
  }

  // The tabs for order and break appear for imports and exports alike, but must be filled only
  // when is_accounting holds.
  Window layout() override {
    return {"Registro de Politicas",
            {general(), filter(),
             tab("Ordenamiento", {text_box("Ordenamiento :", &Plt::orden, "@s255").required_when(is_accounting)})
                 .named("?Tab3")
                 .shown_when(is_transfer),
             tab("Rompimiento", {text_box("Rompimiento :", &Plt::rompimiento, "@s255").required_when(is_accounting)})
                 .named("?Tab4")
                 .shown_when(is_transfer),
             form_buttons()}};
  }

  // Some columns serve more than one purpose. tope_max is a limit for transfers and the compulsory
  // first row for a sheet, and "Clasificador" edits the same instruccion that holds the program
  // text of other policies. Type and interface share one change handler, since either may call for
  // new defaults.
  Control general() {
    return tab(
        "General",
        {entry("Política :", &Plt::politica, "@s5").tip("Pólitica"),
         drop_list("Tipo :", &Plt::tipo, {policy_type::all.begin(), policy_type::all.end()})
             .on_change(fill_in_what_the_type_implies),
         entry("Descripción :", &Plt::descripcion, "@s60"), user_model(),
         check("NO Compilar", &Plt::t32).tip("32 Bits").shown_when(is_plain),
         entry("Programa Ejecutable :", &Plt::ejecutable, "@s5"),
         check("Con Interfase ?", &Plt::int_word)
             .tip("Interface Word")
             .shown_when(is_document)
             .on_change(fill_in_what_the_type_implies),
         drop_list("Tipo de Documento :", &Plt::tipdcm, choices("Individual|Lista|Rtf"))
             .tip("Lista --> Genera un solo formato por Solicitud")
             .shown_when(has_interface)
             .on_accept([this] { check_document_kind(); }),
         needed_when(has_folder, entry("Ubicación :", &Plt::pthdoc, "@s60").tip("Ubicación del Documento en el disco")),
         primary_file(), needed_when(has_model_document, entry("Documento Modelo :", &Plt::doc_modelo, "@s8")),
         entry("Archivo de Datos :", &Plt::arh_datos, "@s8").shown_when(is_letter),
         drop_list("Validar Retirados :", &Plt::retirados, choices("N|S")).shown_when(has_data_file),
         entry("Tope Máximo Salarial :", &Plt::tope_max, "@n10").shown_when(has_filter).required_when(is_sheet),
         drop_list("Mascara para Débitos :", &Plt::debitos, choices("DB|+|1|D|,|0|DEBITO|40")).shown_when(is_transfer),
         drop_list("Mascara para Créditos :", &Plt::creditos, choices("CR|-|2|C|1|H|HABER|50")).shown_when(is_transfer),
         entry("Priodidad :", &Plt::n_llaves, "@n4").tip("numero de llaves").shown_when(is_accounting),
         entry("Clasificador :", &Plt::instruccion, "@s11").tip("Documento Modelo").shown_when(is_accounting)});
  }

  // A kind stored from elsewhere is named, rather than asked for as the sheet that the form takes it for.
  void check_document_kind() {
    // A blank kind passes here without a message, and so does "Lista", which is_sheet knows only
    // as neither of the other two.
    if (!has_interface() || blank(plt.tipdcm) || is_letter() || is_rtf() || same_name(plt.tipdcm, "Lista")) return;
    message(concat("El tipo de documento ", clip(plt.tipdcm), " no es Individual, Lista ni Rtf|Escoja uno de ellos"),
            "Revise", Sign::exclamation);
    return_to(&Plt::tipdcm);
  }

  // Typed or looked up, the model ends without ".mdl": the entry drops it on change, the lookup
  // before it stores the name.
  static Control user_model() {
    return row({entry("Modelo de Usuario :", &Plt::usermdl, "@s60")
                    .tip("Nombre del Modelo utilizado para definir Librerías de Usuario")
                    .on_change(drop_model_extension),
                lookup_button("?LookupFile", choose_user_model)});
  }

  // Inside the class this name hides the free function that takes a code. fetch_primary_file,
  // which needs that function, therefore stands outside.
  Control primary_file() {
    return with_lookup(entry("Archivo Primario :", &Plt::primario, "@s5").required_when(has_primary_file),
                       {.button = "?CallLookup",
                        .code = &Vrf::archivo,
                        .fetch = fetch_primary_file,
                        .picker = pick_primary_file})
        .shown_when(has_primary_file);
  }

  // With is_accounting only the button goes; the text can still be typed by hand.
  static Control filter() {
    return tab("Filtro o Regla",
               {row({text_box("Filtro o Regla de Validacion :", &Plt::filtro, "@s255"),
                     lookup_button("?Button6", build_filter).shown_when([] { return !is_accounting(); })})})
        .named("?Tab2")
        .shown_when(has_filter);
  }

  // The names must match the controls of this form, those made from fields, such as "?PLT:PTHDOC",
  // as well as those given by hand.
  std::vector<std::string> rights_list() const override {
    return {"?PLT:POLITICA",  "?PLT:DESCRIPCION", "?PLT:USERMDL",  "?LookupFile", "?PLT:EJECUTABLE", "?PLT:PTHDOC",
            "?PLT:N_LLAVES",  "?PLT:INSTRUCCION", "?PLT:PRIMARIO", "?CallLookup", "?PLT:TOPE_MAX",   "?PLT:DOC_MODELO",
            "?PLT:ARH_DATOS", "?Button6",         "?Help",         "?OK",         "?Cancel"};
  }

  // The type is locked when the caller has limited the list to one, or the policy could leave that
  // list. In a view the two lookup buttons are off, since both write to plt.
  void opened() override {
    enable({&Plt::tipo}, blank(vord::glo.tipoplt));
    enable({"?LookupFile", "?Button6"}, request() != Request::view);
  }

  // Captions follow the same tests that show the fields. For a sheet, tope_max is labelled as the
  // first row; for a multiple import, retirados asks about purging.
  void adjust() override {
    control(&Plt::int_word).text = interface_text();
    control(&Plt::pthdoc).text = is_document() ? "Ubicación del Documento :" : "Ubicación del Archivo :";
    control(&Plt::retirados).text = is_multiple() ? "Con Depuracion :" : "Validar Retirados :";
    control(&Plt::tope_max).text = is_sheet() ? "        Fila Inicial :" : "Tope Máximo Salarial :";
  }
};

}  // namespace

void vask::FrmPLT() { PolicyForm().call(); }

}  // namespace quor
