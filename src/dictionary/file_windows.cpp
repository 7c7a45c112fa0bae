// The dictionary's files, keys and fields: one browse and three forms.

#include "dictionary/declarations.h"
#include "frame/form.h"
#include "frame/procedures.h"

namespace quor {
namespace {

bool on_infotype() { return is_infotype(vrf); }
bool on_database_file() { return !is_infotype(vrf); }

class FileBrowse : public WindowProcedure {
 public:
  FileBrowse() : WindowProcedure("vask:BrwVRF") {
    keys_.follow(files_, &Vrk::archivo, &Vrf::archivo);
    fields_.follow(files_, &Vrh::archivo, &Vrf::archivo);
  }

 private:
  Window layout() override {
    return {"Archivos",
            {files(), row({keys().stretch(2), fields().stretch(3)}), row({spacer(), close_button(), help_button()})}};
  }

  Control files() {
    return tab("Por Archivo", {files_.locator("Archivo :", &Vrf::archivo, "@s6"),
                               files_.list({{"Archivo", &Vrf::archivo, "@s6"},
                                            {"Descripción", &Vrf::descripcion, "@s30"},
                                            {"Propiedad", &Vrf::propiedad, "@s100"},
                                            {"Es Un Infotipo ?", &Vrf::indinfotipo, "@s1"},
                                            {"Posicion Inicial", &Vrf::posini, "@n3"},
                                            {"Longitud", &Vrf::longitud, "@n3"}}),
                               row({select_button(files_), update_buttons(files_, vask::FrmVRF, ":3")})});
  }

  Control keys() {
    return group("Llaves", {keys_.list({{"Llave", &Vrk::llave_k, "@s12"}, {"Descripción", &Vrk::descripcion, "@s100"}}),
                            update_buttons(keys_, Vask::FrmVRK)})
        .enabled_when(on_database_file);
  }

  Control fields() {
    return group("Campos", {fields_.list({{"Nombre del Campo", &Vrh::nombre_c, "@s16"},
                                          {"Descripción", &Vrh::descripcion, "@s30"},
                                          {"Posicion Inicial", &Vrh::posini, "@n3"},
                                          {"Longitud", &Vrh::longitud, "@n3"},
                                          {"Tipo de Dato", &Vrh::tipo, "@s100"},
                                          {"Prompt", &Vrh::picture, "@s12"}}),
                            update_buttons(fields_, vask::FrmVRH, ":2")});
  }

  Browse files_{*this, Vrf::table, Vrf::vrfllave};
  Browse keys_{*this, Vrk::table, Vrk::vrkllave};
  Browse fields_{*this, Vrh::table, Vrh::vrhllave};
};

class FileForm : public Form<Vrf> {
 public:
  FileForm() : Form("vask:FrmVRF", {.history_key = usual_history_key}) {}

 private:
  Window layout() override {
    return {
        "Registro de Archivos",
        {tab("General", {entry("Archivo :", &Vrf::archivo, "@s6"), entry("Descripción :", &Vrf::descripcion, "@s30"),
                         check("Es Un Infotipo ?", &Vrf::indinfotipo),
                         entry("Propiedad :", &Vrf::propiedad, "@s100").shown_when(on_database_file),
                         entry("Posicion Inicial :", &Vrf::posini, "@n3").shown_when(on_infotype),
                         entry("Longitud :", &Vrf::longitud, "@n3").shown_when(on_infotype)}),
         form_buttons()}};
  }
};

class KeyForm : public Form<Vrk> {
 public:
  KeyForm()
      : Form("Vask:FrmVRK", {.insert = "Insertando llaves de archivos", .change = "Cambiando llaves de archivos"}) {}

 private:
  void prime_fields() override { vrk.archivo = vrf.archivo; }

  Window layout() override {
    return {
        "Registro de llaves de archivos",
        {tab("General", {entry("Archivo :", &Vrk::archivo, "@s6"), entry("Cns :", &Vrk::cns, "@n-13"),
                         entry("LLave :", &Vrk::llave_k, "@s12"), entry("Descripción :", &Vrk::descripcion, "@s100")}),
         form_buttons()}};
  }
};

class FieldForm : public Form<Vrh> {
 public:
  FieldForm() : Form("vask:FrmVRH", {.history_key = usual_history_key}) {}

 private:
  // Numbered in fives, to leave room for fields between them.
  void prime_fields() override {
    const std::vector<Vrh> fields = Vrh::table.rows(Vrh::vrhllave, {vrf.archivo});
    const std::int64_t last = fields.empty() ? 0 : fields.back().cns;
    vrh.archivo = vrf.archivo;
    store(vrh.cns, last == 0 ? 1 : last + 5);
  }

  Window layout() override {
    return {"Registro de Campos de Archivos",
            {tab("General", {row({entry("Archivo :", &Vrh::archivo, "@s6"), display("", &Vrf::descripcion, "@s30")}),
                             entry("Cns :", &Vrh::cns, "@n-13"), entry("Nombre del Campo :", &Vrh::nombre_c, "@s16"),
                             entry("Descripción :", &Vrh::descripcion, "@s30"),
                             entry("Tipo de Dato :", &Vrh::tipo, "@s100").shown_when(on_database_file),
                             entry("Picture :", &Vrh::picture, "@s12").shown_when(on_database_file),
                             entry("Posicion Inicial :", &Vrh::posini, "@n3").shown_when(on_infotype),
                             entry("Longitud :", &Vrh::longitud, "@n3").shown_when(on_infotype)}),
             form_buttons()}};
  }
};

}  // namespace

void vask::BrwVRF() { FileBrowse().call(); }
void vask::FrmVRF() { FileForm().call(); }
void Vask::FrmVRK() { KeyForm().call(); }
void vask::FrmVRH() { FieldForm().call(); }

}  // namespace quor
