// The main entry to policies, their fields and their programs.

#include "frame/globals.h"
#include "frame/model_name.h"
#include "frame/policy_types.h"
#include "frame/procedures.h"
#include "policies/merge_document.h"
#include "policies/policy_export.h"
#include "policies/policy_list.h"

namespace quor {
namespace {

// Both tests read the record buffer plt, so they speak of the highlighted policy and change with
// it.
bool is_document() { return same_name(plt.tipo, policy_type::documento); }
// Needs the type, the flag and the kind together: a document with int_word 1 and kind "Lista"
// answers no to both "Individual" and "Rtf".
bool has_interface(std::string_view kind) { return is_document() && plt.int_word != 0 && same_name(plt.tipdcm, kind); }

// Policies of one type would otherwise stand in no set order, so a sort on TIPO goes on by
// DESCRIPCION. USERMDL yields no names to sort on; any other column sorts on itself.
Browse::Names order_for_heading(const std::string& column) {
  if (column == "USERMDL") return {};
  return column == "TIPO" ? Browse::Names{"TIPO", "DESCRIPCION"} : Browse::Names{column};
}

// Change is requested outright, so the editor works on the highlighted policy and never starts a
// new one.
void edit_instruction() { call_with(Request::change, vask::FrmPLTf); }

// The module windows read the globals, not plt, so both have to be filled before the browse opens.
void edit_modules() {
  glo.politica = plt.politica;
  glo.nombplt = plt.descripcion;
  Vask::BrwPLM();
}

// Adds the maintenance buttons, the export and the Word document to what PolicyList does. The
// buttons for programs show or hide by the look of the highlighted type.
class PolicyBrowse : public PolicyList {
 public:
  PolicyBrowse() : PolicyList("vask:BrwPLT", "Velko55") {
    policies().sort_on(Browse::Click::heading, order_for_heading);
  }

 private:
  Window layout() override {
    // The columns are asked for when the button is pressed, so the export follows the type
    // highlighted at that moment and not the one at opening.
    const Handler export_list = [this] { export_policies(policies(), shown_columns()); };
    return {
        "Políticas",
        {order_tabs(button("E&xportar", "?EvoExportar", export_list).with(Icon::save)),
         row({policy_list().tip("Consultando Políticas de Cálculo"), policy_buttons()}), fields_area(fields_tab()),
         row({model_name("Modelo de Generacion ==>"), spacer(), close_button(),
              button("Ayuda de Politicas", "?Help", Quor::AyudaPLT).with(Icon::help).enabled_when(on_a_policy())})}};
  }

  // Beside the list, where they stay put while the fields come and go.
  Control policy_buttons() {
    // Asks for the look anew at each test, since another highlighted row may have another type.
    const Predicate has_program = [this] { return look().has_program; };
    const Handler merge = [this] {
      if (has_interface("Individual")) show_merge_document(word_, plt);
    };
    return button_column(
        {select_button(policies()), update_buttons(policies(), vask::FrmPLT, ":3"),
         button("Programa &Fuente", "?Button11", edit_instruction).shown_when(has_program).enabled_when(on_a_policy()),
         button("Incluir &Modulos", "?Button10", edit_modules).shown_when(has_program).enabled_when(on_a_policy()),
         button("&Proyecto", "?BtnProyecto", VAsk::WdwPry)
             .tip("Generar - Compilar Proyecto")
             .shown_when(has_program)
             .enabled_when(on_a_policy()),
         button("Utilitarios", "?Button12", vask::utiltarios).shown_when(has_program),
         button("Combinacion", "?Button15", merge)});
  }

  Predicate on_a_policy() {
    return [this] { return !policies().empty(); };
  }

  // Accepting this tab ends a search made on "Busqueda": the typed record type and the filter go
  // together, or the list would stay short with nothing on view to explain it.
  Control fields_tab() {
    return tab("Campos",
               {row({display("", &Plx::regla, "@s255"), spacer(), update_buttons(fields(), VASK::WINUPDATE)})})
        .on_accept([this] {
          forget_record_type();
          filter_fields({});
        });
  }

  // These names must equal those of the controls, here and in PolicyList: "?Button14", for one, is
  // the search button of fields_area. Whoever renames a control has to change it here too.
  std::vector<std::string> rights_list() const override {
    return {"?PLT:POLITICA", "?Query",     "?EvoExportar", "?PLT:DESCRIPCION", "?Select:2", "?Button11", "?Insert:3",
            "?Change:3",     "?Delete:3",  "?Button10",    "?BtnProyecto",     "?Button12", "?Close",    "?Help",
            "?Button15",     "?loc:tpreg", "?Button14",    "?Insert",          "?Change",   "?Delete"};
  }

  const ShownColumns& shown_columns() const override { return look().browse; }
  // Narrower than the rule of PolicyList: a document without the interface shows no fields, even
  // if its look has them.
  bool shows_fields() const override { return look().has_fields && (!is_document() || plt.int_word != 0); }
  // Looks for record types that begin with the typed text, while the selection window asks for the
  // whole value. An empty text gives an empty condition and so brings back all fields of the
  // policy.
  void search_record_type() override {
    filter_fields(record_type().empty() ? Condition{} : column_begins_like("TPREG", record_type()));
  }

  // PolicyList goes first, because it may move the highlight, and the button below is set from the
  // policy that is highlighted afterwards.
  void adjust() override {
    PolicyList::adjust();
    show({"?Button15"}, has_interface("Individual") || has_interface("Rtf"));
    control("?Button15").text = has_interface("Rtf") ? "Documento" : "Combinacion";
  }

  // Counterpart of the reading in PolicyList::prepare: the model name is read before the window
  // opens and written when it closes.
  void closed() override { write_model_name(); }

  // Belongs to the window and not to one press of the button, so each document goes through the
  // same object until the browse closes.
  MsWord word_;
};

}  // namespace

void vask::BrwPLT() { PolicyBrowse().call(); }

}  // namespace quor
