// The form in which a destination field gets the infotype's field that feeds it, and a rule.

#include "fields/infotypes/infotype_window.h"
#include "fields/infotypes/rules.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "platform/ui/dialogs.h"

namespace quor::infotypes {
namespace {

using Input = Argument::Input;

// Slots count from 0 and control names from 1: slot 0 has "?LOC:ENTRYARG1" and "?LOC:DROPARG1",
// while its picker is "?Button4".
std::string entry_name(std::size_t slot) { return concat("?LOC:ENTRYARG", slot + 1); }
std::string list_name(std::size_t slot) { return concat("?LOC:DROPARG", slot + 1); }
std::string picker_name(std::size_t slot) { return concat("?Button", slot + 4); }

std::vector<Choice> type_names() {
  std::vector<Choice> names;
  for (const RuleType& type : rule_types()) names.emplace_back(type.name);
  return names;
}

// Works on its own copies: row_ starts as the global `qvrhi`, and slots_ holds that row's
// arguments taken apart. The argument text in row_ stays as it was until accept, which joins the
// slots again and hands the row to put. Each slot has both an entry and a list on the window, and
// adjust shows the one that the current type uses.
class RuleEditor : public InfotypeWindow {
 public:
  RuleEditor() : InfotypeWindow("Quor:FrmQVRHI") {}

 private:
  const RuleType& type() const { return rule_type(row_.tpregla); }

  bool prepare() override {
    // The infotype comes first, for leer_funcion looks the argument names up in its fields.
    take_infotype(vrf.archivo);
    if (blank(row_.tpregla)) row_.tpregla = "No";
    slots_ = type().leer_funcion(row_.funcion, infotype());
    return true;
  }

  Window layout() override {
    std::vector<Control> lines = {
        row({display("Para :", {"GLO:PLXTPREG", glo.plxtpreg}, "@s255"), display("", &Vrf::archivo, "@s8")}),
        drop_list("Tipo de Regla :", {"QVRHI:TPREGLA", row_.tpregla}, type_names())};
    for (std::size_t slot = 0; slot < slot_count; ++slot) {
      lines.push_back(entry_line(slot));
      lines.push_back(list_line(slot));
    }
    lines.push_back(display("Campo Relacionado", {"QVRHI:CAMPOREL", row_.camporel}, "@s20"));
    lines.push_back(field_line());
    lines.push_back(row({display("", {"QVRHI:CAMPOPLX", row_.campoplx}, "@s20"),
                         display("", {"QVRHI:POSI", row_.posi}, "@n3"), display("", {"QVRHI:LNG", row_.lng}, "@n3"),
                         display("", {"QVRHI:DESCRIPCION", row_.descripcion}, "@s40")}));
    return {"Registro Campos Relacionados ", {tab("Query", std::move(lines)), closing_buttons([this] { accept(); })}};
  }

  Control entry_line(std::size_t slot) {
    // The variable is named like its control without the "?": "?LOC:ENTRYARG1" shows
    // "LOC:ENTRYARG1".
    const Variable value(entry_name(slot).substr(1), slots_.entries[slot]);
    return row({refusing(list_delimiters, entry(concat("Argumento ", slot + 1), value, "@s20")),
                lookup_button(picker_name(slot), [this, slot] { pick_field(slots_.entries[slot]); })});
  }

  Control list_line(std::size_t slot) {
    Control list = drop_list(concat("Argumento ", slot + 1), {list_name(slot).substr(1), slots_.lists[slot]}, {});
    // Only a constant asks for a free value, and its kind is the first argument, so the entry for
    // that value stands beside the first list alone.
    if (slot > 0) return list;
    return row({std::move(list), refusing(list_delimiters, entry("", {"LOC:VALOR", slots_.valor}, "@s20"))});
  }

  // A constant is read from no field, so its row may take any name.
  Control field_line() {
    const auto admits = [this] {
      return type().is_constant() || (accepting_all() && row_.campoinfo == qvrhi.campoinfo);
    };
    return with_lookup(entry("Campo del Infotipo :", {"QVRHI:CAMPOINFO", row_.campoinfo}, "@s20"),
                       field_lookup("?CallLookup", row_.campoinfo, [this] { take_field(); }, admits));
  }

  std::vector<std::string> rights_list() const override {
    return {"?loc:EntryArg1", "?Button4",         "?loc:valor",     "?loc:EntryArg2", "?Button5", "?loc:EntryArg5",
            "?Button8",       "?loc:EntryArg3",   "?loc:EntryArg4", "?Button6",       "?Button7", "?loc:EntryArg6",
            "?Button9",       "?QVRHI:CAMPOINFO", "?CallLookup",    "?Button1",       "?Button2"};
  }

  void adjust() override {
    // Lists are settled before anything is shown, since asked and asks_value compare them with the
    // fallback as it is spelled: "no" must have become "No" for a date's days to stay hidden.
    type().settle_lists(slots_);
    // With such a rule the row's own field can't be typed, yet has_a_field wants one for every
    // type but "No", so an empty name takes camporel.
    if (type().names_fields() && blank(row_.campoinfo)) row_.campoinfo = row_.camporel;
    mostrar_argumentos();
    enable({"?QVRHI:CAMPOINFO"}, !type().names_fields());
    show({"?CallLookup"}, !type().names_fields() && !type().is_constant());
  }

  void mostrar_argumentos() const {
    // Everything is hidden first, since the type chosen before may have shown more arguments, or
    // the other kind of input in the same slot.
    for (std::size_t slot = 0; slot < slot_count; ++slot) {
      show({entry_name(slot), list_name(slot), picker_name(slot)}, false);
    }
    for (std::size_t slot = 0; const Argument& argument : type().asked(slots_)) {
      Control& input = control(argument.input == Input::list ? list_name(slot) : entry_name(slot));
      input.hidden = false;
      // A field argument is picked with the button beside it and not typed.
      input.disabled = argument.input == Input::field;
      input.text = argument.prompt;
      input.choices = choices(argument.items);
      // The slot moves on here, at its last use: the names above must still be those of the
      // current argument.
      show({picker_name(slot++)}, argument.input == Input::field);
    }
    show({"?LOC:VALOR"}, type().asks_value(slots_));
  }

  // A constant gets position 1 and length 1, unless accepting_all holds, which leaves the row's
  // own numbers in place. For other rules, a name that is neither blank nor in the infotype leaves
  // position and length as they were.
  void take_field() {
    const Vrh* const field = infotype().field(row_.campoinfo);
    row_.campoplx = blank(row_.campoinfo) ? "" : row_name(row_.campoinfo, plx.cns);
    if (type().is_constant()) {
      if (!accepting_all()) row_.posi = row_.lng = 1;
    } else if (field != nullptr) {
      row_.posi = field->posini;
      row_.lng = field->longitud;
    } else if (blank(row_.campoinfo)) {
      row_.posi = row_.lng = 0;
    }
  }

  // An entry that can't be typed into may still hold what was typed for another type. Each field that the rule names
  // gets a row too.
  bool picked_fields_read_back() {
    for (std::size_t slot = 0; slot < type().arguments.size(); ++slot) {
      if (type().arguments[slot].input != Input::field) continue;
      if (!is_free_of(list_delimiters, entry_name(slot)) || !names_its_row_whole(entry_name(slot))) return false;
    }
    return true;
  }

  // The row of a rule is stored under the name of the infotype's field, and is not stored without one.
  bool has_a_field() {
    if (!blank(row_.campoinfo) || same_name(row_.tpregla, "No")) return true;
    message("La regla necesita un campo del infotipo", "Revise", Sign::exclamation);
    return_to("?QVRHI:CAMPOINFO");
    return false;
  }

  void accept() {
    // The checks run from left to right, and the first that fails leaves the form open before row_
    // gets its new name and argument text.
    if (!accept_all() || !picked_fields_read_back() || !has_a_field() || !names_its_row_whole("?QVRHI:CAMPOINFO"))
      return;
    // Built again because adjust may have filled campoinfo without going through take_field.
    row_.campoplx = row_name(row_.campoinfo, plx.cns);
    // The old text goes in too, since an untouched type such as TablaGe gives it back as it was.
    row_.funcion = type().armar_funcion(slots_, row_.funcion);
    put(mapping, row_, infotype());
    close(Response::completed);
  }

  FieldRow row_ = qvrhi;
  Slots slots_;
};

}  // namespace
}  // namespace quor::infotypes

void quor::Quor::FrmQVRHI() { infotypes::RuleEditor().call(); }
