// The windows in which a file or a field of the dictionary is chosen.

#include "frame/primary_file.h"
#include "frame/procedures.h"
#include "frame/window_procedure.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/policies.h"

namespace quor {
namespace {

using Columns = std::vector<Browse::Column>;

// What a picker lists and how. The table isn't named here: Picker takes it from the first column's
// variable, so `columns` can't be empty and must begin with a field of a table, not a computed
// value. Without an `owner` the picker lists files, and with one it lists the fields of that file.
struct Offer {
  std::string title;
  Columns columns;
  Condition filter;
  Variable owner;                // for fields: the code of their file
  std::vector<Control> heading;  // shown above the list
};

Columns file_columns() {
  return {{"Archivo", &Vrf::archivo, "@s6"},
          {"Descripción", &Vrf::descripcion, "@s30"},
          {"Propiedad", &Vrf::propiedad, "@s100"},
          {"Es Un Infotipo ?", &Vrf::indinfotipo, "@s1"}};
}

// Offers files, or the fields of one file.
class Picker : public WindowProcedure {
 public:
  // `owner` also picks the key that orders the list: Vrh::vrhllave2 for fields, Vrf::vrfllave for
  // files. The columns and the owner must therefore agree. An offer with VRH columns and no owner
  // would pair the VRH table with a key of VRF.
  Picker(std::string name, Offer offer)
      : WindowProcedure(std::move(name)),
        offer_(std::move(offer)),
        rows_(*this, *offer_.columns.front().variable.table(), offer_.owner ? Vrh::vrhllave2 : Vrf::vrfllave) {
    rows_.filter(offer_.filter);
    // Without this limit the list would run through the fields of every file.
    if (offer_.owner) rows_.limit_to(&Vrh::archivo, offer_.owner);
  }

 protected:
  const Browse& rows() const { return rows_; }
  virtual Control beside_list() { return stack({}); }

 private:
  // The list of files gets a locator to search by code. The list of fields shows `heading` in that
  // place, to tell whose fields they are.
  Window layout() override {
    const Control main_list =
        tab(offer_.owner ? "Por Nombre de Campo" : "Por Archivo",
            {offer_.owner ? row(offer_.heading) : rows_.locator("Archivo :", &Vrf::archivo, "@s6"),
             rows_.list(offer_.columns).status("Consultando ")});
    // beside_list() is an empty stack here. A derived picker overrides it to put a second list
    // next to the main one, under the same row of buttons.
    return {offer_.title,
            {main_list, beside_list(), row({select_button(rows_), spacer(), close_button(), help_button()})}};
  }

  // The list of files names its controls itself, in this fixed order, while the list of fields
  // keeps what the base class gathers. A control added to the layout for files doesn't get into
  // this list by itself.
  std::vector<std::string> rights_list() const override {
    if (offer_.owner) return WindowProcedure::rights_list();
    return {"?Select:2", "?VRF:ARCHIVO", "?Close", "?Help"};
  }

  // Must stay declared before `rows_`. Members are built in the order of declaration, and `rows_`
  // takes its table and key from this one.
  Offer offer_;
  Browse rows_;
};

// Shows two lists side by side, the files and the fields of the file that is current among them.
// The choice comes back in two buffers, the file in `vrf` and the field in `vrh`, and callers read
// both.
class FileAndFieldPicker : public Picker {
 public:
  FileAndFieldPicker() : Picker("Quor:SlcVRFVRH", {"Consultar Campos de Archivos", file_columns()}) {
    fields_.follow(rows(), &Vrh::archivo, &Vrf::archivo);
    fields_.offer("?Select:2", "enter");
    // The field list opens on the field in `vrh` only if that field belongs to the file in `vrf`.
    // A caller that wants its present field shown loads both buffers first. A field left over from
    // another file is ignored.
    if (same_name(vrh.archivo, vrf.archivo)) fields_.go_to_buffer();
  }

 private:
  Control beside_list() override {
    return sheet({tab("Campos", {fields_
                                     .list({{"Cns", &Vrh::cns, "@n-13"},
                                            {"Nombre del Campo", &Vrh::nombre_c, "@s16"},
                                            {"Descripción", &Vrh::descripcion, "@s30"},
                                            {"Tipo de Dato", &Vrh::tipo, "@s16"}})
                                     .status("Browsing Records")})});
  }

  Browse fields_{*this, Vrh::table, Vrh::vrhllave2};
};

}  // namespace

void Quor::SlcVRFVRH() { FileAndFieldPicker().call(); }

// Neither filter nor owner is given, so every file is offered, infotypes included.
void Quor::SlcVRF() { Picker("Quor:SlcVRF", {"Consultar Archivos", file_columns()}).call(); }

// The filter keeps the rows of VRF marked as infotypes. There is no owner, so this is still a list
// of files, with the start and length added to its columns.
void Quor::SlcinfVRF() {
  Picker("Quor:SlcinfVRF", {.title = "Consultar Infotipos",
                            .columns = {{"Infotipo", &Vrf::archivo, "@s6"},
                                        {"Descripción", &Vrf::descripcion, "@s30"},
                                        {"Es Un Infotipo ?", &Vrf::indinfotipo, "@s1"},
                                        {"Posicion Inicial", &Vrf::posini, "@n3"},
                                        {"Longitud", &Vrf::longitud, "@n3"},
                                        {"Propiedad", &Vrf::propiedad, "@s100"}},
                            .filter = {"INDINFOTIPO = '1'"}})
      .call();
}

// Offers the fields of the primary file of the policy in `plt`, so that policy must be loaded
// before the call.
void Quor::SlcVRH() { select_field_of(primary_file_code(plt.primario)); }

void select_field_of(std::string_view code) {
  // The code is copied, and both lambdas below hold their own copy. They are evaluated while the
  // window is open, when the text behind `code` may be a buffer that has changed meanwhile.
  const std::string file(clip(code));
  Picker("Quor:SlcVRH", {.title = "Consultar Campos del Archivo",
                         .columns = {{"Nombre del Campo", &Vrh::nombre_c, "@s16"},
                                     {"Cns", &Vrh::cns, "@n-13"},
                                     {"Descripción", &Vrh::descripcion, "@s30"},
                                     {"Tipo de Dato", &Vrh::tipo, "@s16"},
                                     {"Posicion Inicial", &Vrh::posini, "@n3"},
                                     {"Longitud", &Vrh::longitud, "@n3"},
                                     {"Archivo", &Vrh::archivo, "@s6"}},
                         .owner = Variable::computed([file] { return file; }),
                         .heading = {display("", Variable::computed([file] { return file; }), "@s6")}})
      .call();
}

// The owner is the variable Vrf::archivo itself, not a copy, so the caller must have the infotype
// in `vrf` before the call. The heading shows its code and description from the same buffer.
void Quor::SlcInfVRH() {
  Picker("Quor:SlcInfVRH", {.title = "Consultar Campos del Infotipo",
                            .columns = {{"Nombre del Campo", &Vrh::nombre_c, "@s16"},
                                        {"Cns", &Vrh::cns, "@n-13"},
                                        {"Descripción", &Vrh::descripcion, "@s30"},
                                        {"Posicion Inicial", &Vrh::posini, "@n3"},
                                        {"Longitud", &Vrh::longitud, "@n3"},
                                        {"Tipo de Dato", &Vrh::tipo, "@s16"}},
                            .owner = &Vrf::archivo,
                            .heading = {display("", &Vrf::archivo, "@s6"), display("", &Vrf::descripcion, "@s30")}})
      .call();
}

}  // namespace quor
