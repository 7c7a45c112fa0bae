// A field of a data-entry template, or a column of a generic table, which may also be part of the table's key.

#include "fields/field_form.h"
#include "frame/policy_types.h"
#include "frame/procedures.h"
#include "platform/suite/tables/dictionary.h"

namespace quor {
namespace {

// The message in has_room spells this number out, so the two must be changed together.
constexpr std::size_t most_table_fields = 33;
constexpr int most_table_keys = 3;

enum class Owner : std::uint8_t { entry_template, generic_table };

bool type_is(std::string_view type) { return same_name(plx.t_dato, type); }
// The types whose size and picture the user may set. For the others those entries are closed.
bool has_own_size() { return type_is("String") || type_is("Long") || type_is("Real"); }
bool is_key() { return plx.ind_llave == 1; }

// The lambda keeps the view, not the text, and runs long after this returns. Pass only text that
// lives as long as the form, such as a literal.
Predicate validation_is(std::string_view validation) {
  return [validation] { return same_name(plx.validacion, validation); };
}

// A key can't be left without validation: "No" becomes "Requerido", and any other choice stays. It
// runs when either the key box or the validation changes, so the order in which the user sets them
// doesn't matter.
void require_key_field() {
  if (is_key() && same_name(plx.validacion, "No")) plx.validacion = "Requerido";
}

// When the user chooses the type; a stored row keeps its size and picture while he keeps it.
void impose_type() {
  if (type_is("Memo")) {
    plx.pic_screen = "@s255";
    plx.charact = 30000;
  } else if (type_is("Fecha")) {
    plx.pic_screen = "@D6.";
    plx.charact = 4;
    plx.validacion = "Fecha";
  }
}

// Fills only the blank texts, so a text the user typed survives a later change of the name.
void propose_texts() {
  if (blank(plx.prompt_text)) plx.prompt_text = plx.nom_campo;
  if (blank(plx.prompt_col)) plx.prompt_col = plx.nom_campo;
  if (blank(plx.descripcion)) plx.descripcion = plx.nom_campo;
}

// Reads the table anew on each call, so the limit, the numbering and the key count go by the
// stored rows and not by the row being edited.
std::vector<Plx> fields_of_policy() { return Plx::table.rows(Plx::plxllave, {plt.politica}); }

// The picker lists policies and their fields through the two buffers that hold what is being edited.
void pick_generic_table(Text<8>& code) {
  // The order matters. The picked code must be taken out of `plt` before the last line puts the
  // old contents back. `code` must also lie outside `plt` and `plx`, or restoring them would undo
  // the choice; that is why the form passes its own `referred_policy_`.
  const std::tuple edited{plt, plx};
  plt.politica = code;
  select_policy_of_type(policy_type::tabla_generica);
  code = plt.politica;
  std::tie(plt, plx) = edited;
}

// One form for both owners. `is_table_` decides what differs: the limit on columns, the numbering,
// the key box, the types on offer, the widest size and what a reference points to.
class DataFieldForm : public PolicyFieldForm {
 public:
  DataFieldForm(const std::string& name, Owner owner)
      : PolicyFieldForm(name, {.insert = "Insertando Campos de Archivos",
                               .change = "Cambiando Campos de Archivos",
                               .history_key = usual_history_key}),
        is_table_(owner == Owner::generic_table) {}

 private:
  // The room is checked first, so a full table turns the user away before the base class prepares
  // a row.
  bool prepare() override { return has_room() && PolicyFieldForm::prepare(); }

  bool has_room() const {
    // Applies only to a new column of a generic table. With 32 stored the insertion goes on and
    // makes the 33rd; with 33 it is refused. Existing columns can be changed whatever the count.
    if (!is_table_ || !inserting() || fields_of_policy().size() < most_table_fields) return true;
    message("No se pueden definir mas de 33 campos");
    return false;
  }

  void prime_fields() override {
    number_new_row(1);
    if (is_table_) store(plx.cns, fields_of_policy().size() + 1);
    plx.t_dato = "String";
    plx.validacion = "No";
    plx.default_ = "No";
  }

  Window layout() override {
    return {is_table_ ? "Actualizar Campos de Archivos" : "Registro Campos de Plantillas",
            {general(), validations(), form_buttons()}};
  }

  // The key box starts hidden, and mostrar_tipo_dato decides whether to show it, on opening and
  // whenever a type is accepted.
  Control general() {
    return tab(
        "General",
        {heading(), row({number_entry("@n2"), check("Llave", &Plx::ind_llave).on_change(require_key_field).hide()}),
         name_entry().on_change(propose_texts), description_entry(),
         drop_list("Tipo de Dato :", &Plx::t_dato, {}).status("Tipo de Dato").on_change(impose_type).on_accept([this] {
           mostrar_tipo_dato();
         }),
         row({spin("Caracteres :", &Plx::charact, 0, 30000)
                  .status("Caracteres")
                  .enabled_when(has_own_size)
                  .on_accept([this] { take_characters(); }),
              spin("Decimales :", &Plx::places, 0, Plx::most_places)
                  .status("Decimales")
                  .shown_when([] { return type_is("Real"); })
                  .on_accept([this] { take_decimals(); })}),
         entry("Presentacion en Pantalla :", &Plx::pic_screen, "@s6")
             .status("Presentacion en Pantalla")
             .enabled_when(has_own_size),
         entry("Promp entrada :", &Plx::prompt_text, "@s40").status("Promp entrada"),
         entry("Promp Columna :", &Plx::prompt_col, "@s40").status("Promp Columna")});
  }

  Control validations() {
    return tab(
        "Validaciones",
        {drop_list("Validaciones :", &Plx::validacion,
                   choices("No|Requerido|En una Lista|En un Archivo|Fecha|Sonido|Imagen|Documento"))
             .status("Campo Requerido")
             .on_change(require_key_field),
         with_lookup(entry("Archivo Referencia :", &Plx::arch_look, "@s8").status("Base de Datos"), reference_lookup())
             .shown_when(validation_is("En un Archivo")),
         entry("Lista o Campos :", &Plx::string_look, "@s255")
             .status("Lista o Campos")
             .shown_when(validation_is("En una Lista")),
         drop_list("Defaults :", &Plx::default_, choices("No|Valor|Autonumerado")).status("Defaults"),
         default_entry().shown_when([] { return same_name(plx.default_, "Valor"); })});
  }

  // A template refers to a dictionary file; a generic table, to another policy.
  Lookup reference_lookup() {
    // The dictionary picker leaves its choice in `vrf`, so the lookup takes it from there. The
    // picker of policies restores the buffers when it ends, so its choice comes through
    // `referred_policy_`.
    if (!is_table_)
      return {"?CallLookup", &Vrf::archivo, [] { return is_dictionary_file(plx.arch_look); }, Quor::SlcVRFVRH};
    return {"?CallLookup",
            {"PLT:POLITICA", referred_policy_},
            [] { return Plt::table.find(Plt::pltllave, {plx.arch_look}).has_value(); },
            [this] { pick_generic_table(referred_policy_); }};
  }

  void opened() override {
    mostrar_tipo_dato();
    // Remembers whether the row was a key when the form opened, which write() needs to tell if the
    // number of keys has changed.
    read_as_key_ = is_key();
  }

  // A key column of a generic table can't be a Memo, so that type is left out while the key box is
  // ticked.
  void adjust() override {
    control(&Plx::t_dato).choices =
        choices(is_table_ && is_key() ? "String|Long|Real|Fecha" : "String|Long|Real|Fecha|Memo");
  }

  // With 3 keys stored, the box is hidden for other columns but stays for a column that is already
  // a key, so the user can still untick it. A template never shows it.
  void mostrar_tipo_dato() const { show({&Plx::ind_llave}, is_table_ && (is_key() || plt.n_llaves < most_table_keys)); }

  void take_characters() {
    // For a new row the picture follows the size: a String of 40 gets "@s40", a Long of 10 gets
    // "@n10". In a stored row the picture is left alone, as the user may have set his own.
    if (inserting()) set_picture(concat(type_is("String") ? "@s" : "@n", plx.charact));
    // The spin box goes up to 30000 to hold the size of a Memo, so the narrower limits are kept
    // here: 40 for a table and 255 for a template.
    if (plx.charact < 0 || plx.charact > (is_table_ ? 40 : 255)) return_to(&Plx::charact);
  }

  void take_decimals() {
    if (plx.places < 0 || plx.places > Plx::most_places) return return_to(&Plx::places);
    // A Real of 10 characters and 2 decimals gets "@n10.2". This replaces the picture without
    // decimals that take_characters made.
    if (inserting()) set_picture(concat("@n", plx.charact, '.', plx.places));
  }

  // The column would keep only the start of a longer picture, and lose the decimals.
  void set_picture(const std::string& picture) {
    constexpr std::size_t room = decltype(plx.pic_screen)::width;
    // A picture that doesn't fit leaves the old one in place and takes the user back to the size.
    if (length(picture) <= room) {
      plx.pic_screen = picture;
      return;
    }
    message(concat("La presentación ", picture, " no cabe en ", room, " caracteres: use menos caracteres"), "Revise",
            Sign::exclamation);
    return_to(&Plx::charact);
  }

  // The stored count follows the keys that the form makes or unmakes, and no other.
  void write() override {
    // The row must be stored first, since count_keys counts the rows in the table. Ticking or
    // unticking the key box triggers a count, while a change of only the description doesn't.
    PolicyFieldForm::write();
    if (is_key() != read_as_key_) count_keys();
  }

  void erase() override {
    PolicyFieldForm::erase();
    if (is_key()) count_keys();
  }

  void count_keys() const {
    if (!is_table_) return;
    Transaction transaction;  // or a key that another user adds meanwhile would go uncounted
    const auto keys = std::ranges::count(fields_of_policy(), 1, &Plx::ind_llave);
    // The row of PLT is written only when the count differs, so a recount with the same result
    // touches nothing.
    run_sql("UPDATE PLT SET N_LLAVES = ? WHERE POLITICA = ? AND N_LLAVES <> ?", {keys, plt.politica, keys});
    transaction.commit();
    // Brings the policy in memory into line too, because mostrar_tipo_dato decides by
    // `plt.n_llaves`.
    store(plt.n_llaves, keys);
  }

  bool inserting() const { return request() == Request::insert; }

  bool is_table_;
  bool read_as_key_ = false;
  Text<8> referred_policy_;
};

}  // namespace

void jux::FrmPll() { DataFieldForm("jux:FrmPll", Owner::entry_template).call(); }
void vask::frmWAC() { DataFieldForm("vask:frmWAC", Owner::generic_table).call(); }

}  // namespace quor
