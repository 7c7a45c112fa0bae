// The window that defines an infotype. It works on the field form's row, in the PLX buffer, and writes no table.

#include "fields/infotypes/infotype_window.h"
#include "fields/infotypes/row_writer.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue_list.h"

namespace quor::infotypes {
namespace {

// The rule as the field form shows it until the rows are written: it starts at the first key that has a row.
std::string proposed_key_rule(const std::vector<KeyRow>& keys) {
  std::vector<std::string> names;
  for (const KeyRow& key : keys) {
    if (!names.empty() || !blank(key.campoplx)) names.emplace_back(clip(key.campoplx));
  }
  return key_rule(names);
}

class DefinitionWindow : public InfotypeWindow {
 public:
  DefinitionWindow() : InfotypeWindow("Quor:WinRegInfo") {}

 private:
  bool prepare() override {
    glo.plxtpreg = plx.tpreg;
    // A marked row without a record type still says what it can; it heads no group.
    if (!has_marker(plx)) return true;
    take_infotype(infotype_of(plx.tpreg));
    loc_ = read_ = leer_infotipo(plx, infotype());
    opened_on_ = plx;
    // Opened again from the same form, the window holds changes that the table doesn't have yet.
    if (!same_name(mapping.archivo, loc_.archivo)) load_mapping();
    mapping_at_opening_ = mapping;
    return true;
  }

  Window layout() override {
    return {"Definicion de  Infotipos",
            {row({display("Para :", &Plt::descripcion, "@s60"), display("", {"GLO:PLXTPREG", glo.plxtpreg}, "@s255")}),
             conditions_tab(), keys_tab(), fields_tab(), closing_buttons([this] { accept(); })}};
  }

  Control conditions_tab() {
    // The same value again, or a cancelled pick, changes nothing.
    const auto take_code = [this] {
      if (!same_name(infotype_of(glo.plxtpreg), loc_.infotipo)) glo.plxtpreg = loc_.infotipo;
    };
    const auto take_destination = [this] {
      if (!same_name(mapping.archivo, loc_.archivo)) load_mapping();
    };
    return tab("Condiciones del Infotipo",
               {file_entry("Infotipo :", {"LOC:INFOTIPO", loc_.infotipo}, "@s20",
                           {.button = "?CallLookup", .picker = Quor::SlcinfVRF, .then = take_code}),
                file_entry("Archivo :", {"LOC:ARCHIVO", loc_.archivo}, "@s8",
                           {.button = "?CallLookup:2", .picker = Quor::SlcVRF, .then = take_destination}),
                spin("Prioridad :", {"LOC:PRIORIDAD", loc_.prioridad}, 0, 99),
                with_lookup(entry("Campo de Comparacion :", {"LOC:CAMPOCMP", loc_.campocmp}, "@s20"),
                            field_lookup("?CallLookup:3", loc_.campocmp)),
                entry("Valor :", {"LOC:VLRCMP", loc_.vlrcmp}, "@s20").on_accept([this] { take_comparison_value(); }),
                with_lookup(entry("Campo de Omision :", {"LOC:CAMPOOMIT", loc_.campoomit}, "@s20"),
                            field_lookup("?CallLookup:4", loc_.campoomit)),
                drop_list("", {"LOC:OPERADOR", loc_.operador}, choices("=|<>|>=|<=|<|>")),
                refusing(list_delimiters, entry("Valor :", {"LOC:VLROMIT", loc_.vlromit}, "@s20"))});
  }

  // "Aceptar" doesn't look these up again: a stored infotype may have left the dictionary.
  Control file_entry(std::string prompt, const Variable& code, Picture picture, Lookup lookup) {
    lookup.code = &Vrf::archivo;
    lookup.fetch = [this, code] { return accepting_all() || Vrf::table.fetch(Vrf::vrfllave, {code.get()}); };
    lookup.cancelled = lookup.then;
    return with_lookup(entry(std::move(prompt), code, picture), std::move(lookup));
  }

  Control keys_tab() {
    keys_.offer("?Button7", "enter");
    return tab("Campos de LLaves", {keys_.list("?QVRK", {{"Llave", &KeyRow::campoll, "@s20"},
                                                         {"Campo Relacionado", &KeyRow::camporel, "@s20"},
                                                         {"Descripcion", &KeyRow::descripcion, "@s40"},
                                                         {"Campo MultiImportacion", &KeyRow::campoplx, "@s20"},
                                                         {"Posicion", &KeyRow::posi, "@n3"},
                                                         {"Longitud", &KeyRow::lng, "@n3"},
                                                         {"Cns", &KeyRow::cns, "@n3"},
                                                         {"Anterior", &KeyRow::campoplxant, "@s20"}}),
                                    row({button("Registrar LLave", "?Button7", [this] {
                                           edit(keys_, mapping.keys, qvrk, Quor::FrmQVRK);
                                         }).with(Icon::change)})});
  }

  Control fields_tab() {
    fields_.offer("?Button8", "enter");
    return tab("Campos", {fields_.list("?QVRHI", {{"Tipo de Regla", &FieldRow::tpregla, "@s20"},
                                                  {"CampoInfotipo", &FieldRow::campoinfo, "@s20"},
                                                  {"Descripcion", &FieldRow::descripcion, "@s40"},
                                                  {"Campo Relacionado", &FieldRow::camporel, "@s20"},
                                                  {"Campo MultiImportacion", &FieldRow::campoplx, "@s20"},
                                                  {"Posicion", &FieldRow::posi, "@n3"},
                                                  {"Longitud", &FieldRow::lng, "@n3"},
                                                  {"Cns", &FieldRow::cns, "@n3"},
                                                  {"Anterior", &FieldRow::campoplxant, "@s20"},
                                                  {"Funcion", &FieldRow::funcion, "@s255"}}),
                          row({button("Registrar Campos", "?Button8", [this] {
                                 edit(fields_, mapping.fields, qvrhi, Quor::FrmQVRHI);
                               }).with(Icon::change)})});
  }

  std::vector<std::string> rights_list() const override {
    return {"?loc:infotipo", "?CallLookup", "?LOC:ARCHIVO",   "?CallLookup:2", "?loc:campocmp",
            "?CallLookup:3", "?loc:vlrcmp", "?loc:campoomit", "?CallLookup:4", "?loc:vlromit",
            "?Button1",      "?Button2",    "?Button7",       "?Button8"};
  }

  // The highlight follows the row to wherever the form sorts it.
  template <class Row>
  void edit(QueueList<Row>& list, const std::vector<Row>& rows, Row& record, void (*form)()) {
    if (list.highlighted() == nullptr) return;
    record = *list.highlighted();
    vrf = infotype().file;
    form();
    list.refresh();
    list.select(static_cast<int>(std::ranges::find(rows, record.cns, &Row::cns) - rows.begin()));
  }

  void take_comparison_value() {
    if (is_free_of(comparison_delimiters, "?LOC:VLRCMP") && !blank(loc_.campocmp)) {
      glo.plxtpreg = record_type(loc_, infotype());
    }
  }

  void load_mapping() {
    mapping = read_or_stop([this] { return read_mapping(loc_.archivo, infotype(), mapping.main); });
    if (same_name(mapping.archivo, mapping.main.archivo_rel)) note_as_read(mapping);
    lists_are_stale_ = true;
  }

  void adjust() override {
    take_infotype(loc_.infotipo);
    if (!std::exchange(lists_are_stale_, false)) return;
    keys_.refresh();
    fields_.refresh();
  }

  void accept() {
    if (!accept_all()) return;
    Plx row = plx;
    if (!opened_on_) {
      armar_infotipo(loc_, infotype(), row);
    } else {
      armar_cambios(read_, loc_, infotype(), row);
      if (!confirms_losing(row)) return;
    }
    // The stored rule stays, in whatever form it was stored, while it names the keys.
    const std::string rule = proposed_key_rule(mapping.keys);
    if (!rule.empty() && !reads_as_key_rule(row.regla, rule)) row.regla = rule;
    plx = row;
    close(Response::completed);
  }

  // What the window could not place is kept, unless the user changed it; then he is asked.
  bool confirms_losing(const Plx& row) const {
    const Plx& stored = *opened_on_;
    const bool keeps = row.tpreg == stored.tpreg && row.descripcion == stored.descripcion;
    if (keeps || reads_back_whole(stored, infotype())) return true;
    return confirm(
        concat("El infotipo guardado no se pudo leer completo:|", clip(stored.tpreg), ' ', clip(stored.descripcion),
               "|Si acepta queda así:|", clip(row.tpreg), ' ', clip(row.descripcion)),
        "Revise");
  }

  // "Salir" keeps what was done in the lists, unless it was for an infotype or a file that the row doesn't get.
  void closed() override {
    const bool fits = same_name(loc_.infotipo, infotype_of(plx.tpreg)) && same_name(mapping.archivo, plx.archivo_rel);
    if (opened_on_ && !fits) mapping = mapping_at_opening_;
  }

  Definition loc_;
  Definition read_;
  std::optional<Plx> opened_on_;  // a main row, as the window found it
  Mapping mapping_at_opening_;
  bool lists_are_stale_ = false;
  QueueList<KeyRow> keys_{*this, mapping.keys};
  QueueList<FieldRow> fields_{*this, mapping.fields};
};

}  // namespace
}  // namespace quor::infotypes

void quor::Quor::WinRegInfo() { infotypes::DefinitionWindow().call(); }
