// The form in which a component of the destination's key gets the infotype's field that feeds it.

#include "fields/infotypes/infotype_window.h"
#include "frame/procedures.h"

namespace quor::infotypes {
namespace {

// Edits a copy of qvrk, so leaving without accepting changes nothing in the mapping; accept()
// hands the copy back under the cns it came with.
class KeyForm : public InfotypeWindow {
 public:
  KeyForm() : InfotypeWindow("Quor:FrmQVRK") {}

 private:
  bool prepare() override {
    take_infotype(vrf.archivo);
    return true;
  }

  Window layout() override {
    // While the whole form is being accepted, the name that the row came with passes even if the
    // infotype has no such field, so a row read that way can still be accepted. Another name has
    // to be one of the infotype's.
    const Lookup lookup = field_lookup(
        "?CallLookup", key_.camporel, [this] { take_field(); },
        [this] { return accepting_all() && key_.camporel == qvrk.camporel; });
    return {
        "Registro Campos de LLaves",
        {tab("Query", {row({display("Para :", &Plx::tpreg, "@s20"), display("", &Vrf::archivo, "@s8")}),
                       display("", {"QVRK:CAMPOLL", key_.campoll}, "@s20"),
                       with_lookup(entry("Campo Relacionado .", {"QVRK:CAMPOREL", key_.camporel}, "@s20"), lookup),
                       row({display("", {"QVRK:CAMPOPLX", key_.campoplx}, "@s20"),
                            display("", {"QVRK:POSI", key_.posi}, "@n3"), display("", {"QVRK:LNG", key_.lng}, "@n3"),
                            display("", {"QVRK:DESCRIPCION", key_.descripcion}, "@s40")})}),
         closing_buttons([this] { accept(); })}};
  }

  // The texts follow the field once the user names another; a row as read keeps its own.
  void take_field() {
    if (key_.camporel == derived_from_) return;
    derived_from_ = key_.camporel;
    // Without a field the row loses its texts and numbers, but the component, its place and
    // campoplxant stay: put() finds the row by cns, and the row writer compares campoplxant to
    // tell which field rows were read from this key.
    if (blank(key_.camporel)) key_ = {.campoll = key_.campoll, .cns = key_.cns, .campoplxant = key_.campoplxant};
    if (const Vrh* field = infotype().field(key_.camporel)) {
      key_.descripcion = field->descripcion;
      key_.campoplx = row_name(key_.camporel, plx.cns);
      key_.posi = field->posini;
      key_.lng = field->longitud;
    }
  }

  void accept() {
    if (!accept_all() || !names_its_row_whole("?QVRK:CAMPOREL")) return;
    put(mapping, key_);
    close(Response::completed);
  }

  KeyRow key_ = qvrk;
  decltype(key_.camporel) derived_from_ = qvrk.camporel;
};

}  // namespace
}  // namespace quor::infotypes

void quor::Quor::FrmQVRK() { infotypes::KeyForm().call(); }
