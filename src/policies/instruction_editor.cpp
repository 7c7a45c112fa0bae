// The editor of a policy's instruction text, with the names that the text may use beside it.

#include "frame/form.h"
#include "frame/procedures.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/inventory.h"
#include "platform/suite/tables/policies.h"

namespace quor {
namespace {

// Only the caller's Browse is used here and it comes in by reference, so it has to outlive the
// window; the lists in this file are members of the form.
Control reference(Browse& list, std::string name, std::vector<Browse::Column> columns) {
  return list.list(std::move(columns)).named(std::move(name)).status("Browsing Records");
}

// A double click on it copies a name.
Control copyable(Browse& list, std::string name, std::vector<Browse::Column> columns) {
  return reference(list, std::move(name), std::move(columns)).tip("Doble clic: copia el nombre al portapapeles");
}

// Edits one Plt record on the left and offers names on the right. The lists never write to the
// policy: a double click puts a name on the clipboard and the user pastes it into the text.
class InstructionEditor : public Form<Plt> {
 public:
  InstructionEditor()
      : Form("vask:FrmPLTf",
             {.insert = "Insertando Politicas", .change = "Cambiando Politicas", .history_key = usual_history_key}) {
    // The lower list of the tab "Archivos" holds the fields whose archivo equals that of the file
    // highlighted above it.
    fields_.follow(files_, &Vrh::archivo, &Vrf::archivo);
    // A row without a name would put an empty text on the clipboard.
    variables_.filter({"TRIM(NOMBRE) <> ''"});

    files_.on_activate([] {});  // or Enter would close the editor from this list alone
    // A field is copied together with its file: archivo "ABC" and nombre_c "CODIGO" give
    // "ABC:CODIGO". Both parts are clipped, or the padding of the columns would land inside the
    // name. The handlers read the record buffers, not the list.
    fields_.on_activate([] { set_clipboard(concat(clip(vrh.archivo), ':', clip(vrh.nombre_c))); });
    functions_.on_activate([] { set_clipboard(clip(frf.nombre_f)); });
    variables_.on_activate([] { set_clipboard(clip(wrk.nombre)); });
  }

 private:
  // Applies to a new record. The browse opens this editor with Request::change, where the stored
  // text has to stay as it is.
  void prime_fields() override { plt.instruccion = "   CODE"; }

  // Two sheets side by side, sharing the width 3 to 2, keep the text in view while the user
  // changes tabs among the names.
  Window layout() override {
    return {"Registro Programa Fuente por Politica",
            {row({sheet({text()}).stretch(3), sheet({files(), functions(), variables()}).stretch(2)}), form_buttons()}};
  }

  // Code and description are displayed only; the instruction text is the one thing that this form
  // lets the user change. Static, since it binds to fields of Plt and needs none of the browses.
  static Control text() {
    return tab("General",
               {row({display("", &Plt::politica, "@s5"), display("", &Plt::descripcion, "@s30")}),
                text_box("Instrucciones :", &Plt::instruccion, "@s12000").fixed_pitch().status("Instrucciones")});
  }

  // Just the list of fields copies. The list of files is a plain reference whose row decides what
  // the list below it shows.
  Control files() {
    return tab("Archivos", {files_.locator("Archivo :", &Vrf::archivo, "@s6").status("Archivo"),
                            reference(files_, "?List",
                                      {{"Archivo", &Vrf::archivo, "@s6"}, {"Descripción", &Vrf::descripcion, "@s30"}}),
                            copyable(fields_, "?List:2",
                                     {{"Nombre del Campo", &Vrh::nombre_c, "@s16"},
                                      {"Descripción", &Vrh::descripcion, "@s30"},
                                      {"Tipo de Dato", &Vrh::tipo, "@s16"}}),
                            display("", &Vrh::tipo, "@s16")});
  }

  Control functions() {
    return tab("Funciones", {functions_.locator("Nombre :", &Frf::nombre_f, "@s16").status("Nombre del Campo"),
                             copyable(functions_, "?List:3",
                                      {{"Nombre de la Función", &Frf::nombre_f, "@s16"},
                                       {"Descripción", &Frf::descripcion, "@s30"},
                                       {"Explicación", &Frf::explicacion, "@s60"}}),
                             display("", &Frf::explicacion, "@s60")});
  }

  Control variables() {
    return tab("Variables de Trabajo", {variables_.locator("Nombre :", &Wrk::nombre, "@s16").status("Archivo"),
                                        copyable(variables_, "?List:4",
                                                 {{"Nombre", &Wrk::nombre, "@s16"},
                                                  {"Descripción", &Wrk::descripcion, "@s30"},
                                                  {"Tipo de Dato", &Wrk::tipo, "@s40"},
                                                  {"Cns", &Wrk::cns, "@s20"}}),
                                        display("", &Wrk::tipo, "@s40")});
  }

  // Each browse is attached to this form as it is built. The handlers and controls made from them
  // refer back to these members, so they must live as long as the form.
  Browse files_{*this, Vrf::table, Vrf::vrfllave};
  Browse fields_{*this, Vrh::table, Vrh::vrhllave};
  Browse functions_{*this, Frf::table, Frf::frfllave};
  Browse variables_{*this, Wrk::table, Wrk::wrkllave1};
};

}  // namespace

void vask::FrmPLTf() { InstructionEditor().call(); }

}  // namespace quor
