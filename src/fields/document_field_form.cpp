// A merge field of a document, or a column of a list document, which may also count, compare or sum.

#include "fields/field_form.h"
#include "frame/globals.h"
#include "frame/primary_file.h"
#include "frame/procedures.h"
#include "platform/suite/tables/dictionary.h"

namespace quor {
namespace {

enum class Interface : std::uint8_t { document, list };

// The kinds whose related files are chosen through pick_file_list and not from the plain pickers
// of the dictionary.
bool works_over_files() { return relation_is("Contador") || relation_is("Suma"); }

void propose_description() {
  if (blank(plx.descripcion)) plx.descripcion = concat("Columna ", clip(plx.nom_campo));
}

bool pick_file_and_field() {
  // Loads the present field before the picker opens, since the picker places its list by the
  // buffers. If the user cancels, `plx` stays as it was and the result is false.
  traer_campo_rel();
  if (!call_with(Request::select, Quor::SlcVRFVRH)) return false;
  plx.archivo_rel = vrf.archivo;
  plx.campo_rel = vrh.nombre_c;
  return true;
}

bool pick_file() {
  vrf.archivo = plx.archivo_rel;
  if (!call_with(Request::select, Quor::SlcVRF)) return false;
  plx.archivo_rel = vrf.archivo;
  return true;
}

void pick_file_list() {
  if (!call_with(Request::select, [] { Quor::winSlcQVRF(plx.archivo_rel); })) return;
  // The same text back means the same files, so the related field is kept. With other files it
  // would belong to none of them for certain, and it is cleared.
  if (glo.qrytexto == plx.archivo_rel) return;
  plx.archivo_rel = clip(glo.qrytexto);
  plx.campo_rel.clear();
}

// A comparison is made with a field of the policy's own primary file, so the user picks only the
// field and the file is filled in from `plt`. The fetch loads the present field before the picker
// opens.
void pick_compared_field() {
  Vrh::table.fetch(Vrh::vrhllave2, {primary_file_code(plt.primario), plx.campo_rel});
  if (!call_with(Request::select, Quor::SlcVRH)) return;
  plx.archivo_rel = plt.primario;
  plx.campo_rel = vrh.nombre_c;
}

// At most one of these runs, as the kinds exclude each other and no picker changes the kind.
// "Constante" opens nothing.
void pick_for_kind() {
  if (relation_is("Archivo")) pick_file_and_field();
  if (relation_is("Funcion")) pick_file();
  if (relation_is("Comparacion")) pick_compared_field();
  if (works_over_files()) pick_file_list();
}

void pick_function() {
  if (call_with(Request::change, Quor::WinSlcFun)) plx.idffnc = glo.funcionsel;
}

void build_rule() {
  // `glo.qrytexto` carries text both ways: the related files go in, and the finished rule comes
  // out. It must be set before each call, or the window would get what an earlier one left there.
  glo.qrytexto = clip(plx.archivo_rel);
  glo.qryorigen = "PLX";
  if (call_with(Request::change, Quor::winSlcQQUERY)) plx.regla = glo.qrytexto;
}

// When the user changes the kind; a stored row keeps what it has while he keeps it.
void empty_unused_columns() {
  // "Constante" keeps only the constant, "Funcion" the file and the function, "Archivo" the file
  // and the field. Going from "Archivo" to "Constante", for example, clears file, field and
  // function. The other kinds clear nothing, and the rule is never touched here.
  if (relation_is("Constante")) plx.archivo_rel.clear();
  if (relation_is("Constante") || relation_is("Funcion")) plx.campo_rel.clear();
  if (relation_is("Constante") || relation_is("Archivo")) plx.idffnc.clear();
  if (relation_is("Funcion") || relation_is("Archivo")) plx.constante_.clear();
}

// One form for both interfaces. `is_list_` adds the kinds that count, compare and sum, and with
// them the button that builds a rule.
class DocumentFieldForm : public PolicyFieldForm {
 public:
  DocumentFieldForm(const std::string& name, Interface interface)
      : PolicyFieldForm(name), is_list_(interface == Interface::list) {}

 private:
  void prime_fields() override {
    number_new_row(is_list_ ? 5 : 1);
    plx.relacion = is_list_ ? "Archivo" : "Funcion";
  }

  Window layout() override {
    if (!is_list_) {
      return {"Registro de Campos de Documentos",
              {general(name_entry(), "Archivo|Constante|Funcion", rule_entry()),
               row({spacer(), ok_button(), cancel_button()})}};
    }
    return {"Registro de Campos para Interface Excel",
            {general(name_entry("Columna :").on_change(propose_description),
                     "Archivo|Constante|Funcion|Contador|Comparacion|Suma",
                     row({rule_entry(), lookup_button("?Button7", build_rule)})),
             form_buttons("Vask:FrmFCC")}};
  }

  // The part both interfaces share. The caller supplies the name entry, the kinds on offer and the
  // rule, in which the two differ.
  Control general(Control name, std::string_view kinds, Control rule) {
    return tab("General", {heading(), number_spin(), std::move(name), description_entry(),
                           row({relation_list(kinds).on_change(empty_unused_columns),
                                related_file_entry().tip("Archivo Relacionado").on_accept([this] { check_file(); }),
                                lookup_button("?Button6", pick_for_kind)}),
                           related_field_entry().tip("Campo del Archivo Relacionado"),
                           row({function_entry(), lookup_button("?Button5", pick_function)}),
                           constant_entry().tip("Constante para Imprimir en este campo"), std::move(rule)});
  }

  void adjust() override {
    // Only here does the plain document's form mind the letter case of the kind.
    const auto offers = [this](std::string_view kind) {
      return is_list_ ? relation_is(kind) : clip(plx.relacion) == kind;
    };
    // In a list, "Contador", "Suma" and "Comparacion" need a rule.
    const bool has_rule = is_list_ && (works_over_files() || relation_is("Comparacion"));
    enable({&Plx::archivo_rel}, offers("Archivo") || offers("Funcion"));
    // The button and the entry beside it don't always go together. In a list, "Suma" closes the
    // entry and opens the button, so files come only from the picker; "Funcion" does the reverse.
    // In a plain document, both are open for "Funcion".
    enable({"?Button6"}, offers("Archivo") || (is_list_ ? has_rule : offers("Funcion")));
    enable({&Plx::campo_rel}, offers("Archivo"));
    enable({&Plx::idffnc, "?Button5"}, offers("Funcion"));
    enable({&Plx::constante_}, offers("Constante"));
    // A plain document may have a rule for any kind, but none of them demands it.
    enable({&Plx::regla}, has_rule || !is_list_);
    require({&Plx::archivo_rel, &Plx::campo_rel}, offers("Archivo"));
    require({&Plx::regla}, has_rule);
  }

  // A related field that the file lacks is named, and the user is taken to it.
  void check_file() {
    // "Funcion" may go without a file, so a blank one passes. "Archivo" requires one, so a blank
    // goes on to the picker below.
    if (blank(plx.archivo_rel) && !control(&Plx::archivo_rel).required) return;
    if (!is_dictionary_file(plx.archivo_rel)) {
      // A code that isn't in the dictionary opens the picker at once: file and field for
      // "Archivo", only the file otherwise. If the user cancels, he is taken back to the entry.
      if (!(relation_is("Archivo") ? pick_file_and_field() : pick_file())) return_to(&Plx::archivo_rel);
    } else if (relation_is("Archivo") && !blank(plx.campo_rel)) {
      if (traer_campo_rel()) {
        // Takes the name as the dictionary writes it in place of what was typed.
        plx.campo_rel = vrh.nombre_c;
        return;
      }
      message(concat("El archivo ", clip(plx.archivo_rel), " no tiene el campo ", clip(plx.campo_rel),
                     "|Escoja otro campo"),
              "Revise", Sign::exclamation);
      return_to(&Plx::campo_rel);
    }
  }

  bool is_list_;
};

}  // namespace

void Quor::frmPLXexc() { DocumentFieldForm("Quor:frmPLXexc", Interface::list).call(); }
void Vask::FrmFCC() { DocumentFieldForm("Vask:FrmFCC", Interface::document).call(); }

}  // namespace quor
