// A field of the fixed-width record that a policy imports or exports.

#include "fields/field_form.h"
#include "frame/procedures.h"

namespace quor {
namespace {

// The entries shared with other field forms come from PolicyFieldForm; this class adds those for
// type, decimals, default values and relative positions. They are bound to the PLX buffer, and the
// heading reads PLT, so the policy must be in PLT before the form is called.
class ExchangeFieldForm : public PolicyFieldForm {
 public:
  ExchangeFieldForm()
      : PolicyFieldForm("Vask:FrmEXI", {.insert = "Record Will Be Added", .change = "Record Will Be Changed"}) {}

 private:
  void prime_fields() override {
    // The step of 1 numbers the rows without gaps: after a highest of 7, the new row gets 8.
    number_new_row(1);
    // Both letters must be among the values that layout() offers for these options, or a new row
    // would start on a value that no choice stands for.
    plx.tipo = "A";
    plx.val_def = "N";
  }

  Window layout() override {
    return {"Registro de Campos",
            {tab("General",
                 {heading(&Plt::politica, "@s5"),
                  row({number_entry("@n6"), check("Es Clave ?", &Plx::ind_llave)
                                                .status("Indica Si forma parte|de la llave primaria|del archivo")}),
                  name_entry(), description_entry(), row({position_entry(), length_entry()}), relative_positions(),
                  option("Tipo de Campo ", &Plx::tipo, {{"Alfanumerico", "A"}, {"Numerico", "N"}, {"Fecha", "F"}})
                      .status("TIPO DE CAMPO"),
                  entry("Nro Decimales :", &Plx::decimales, "@n2").status("Decimal"),
                  option("Valor por Defecto ", &Plx::val_def, {{"No", "N"}, {"Si", "S"}}).status("VALOR POR DEFECTO"),
                  entry("Valor Alfanumérico :", &Plx::val_a, "@s40").status("Valor Alfanumérico"),
                  entry("Valor Numérico :", &Plx::val_n, "@n-15.2").status("Valor Numérico"),
                  with_primary_field_lookup(
                      entry("Campo Relacionado :", &Plx::campo_rel, "@s12").status("Campo Relacionado")),
                  rule_entry()}),
             form_buttons()}};
  }

  Control relative_positions() {
    // On "Aceptar" a missing length has its own message, in place of the one for any required entry.
    const auto asks_for_length = [this] { return plx.psc_ini > 0 && !accepting_all(); };
    // The lambdas read the buffer when they run, not when the group is built, so a start typed
    // after the form opened already counts.
    return group("Posiciones Relativas",
                 {row({entry("Posicion Inicial :", &Plx::psc_ini, "@n5").status("Posicion Inicial Campo Relacionado"),
                       entry("Longitud :", &Plx::lng_rel, "@n5")
                           .status("Longitud Inicial Campo Relacionado")
                           .required_when(asks_for_length)
                           .on_accept([this] { check_relative_length(); })})});
  }

  void check_relative_length() {
    // Without a start position the length isn't needed, so 0 and 0 pass. With psc_ini 5 and
    // lng_rel 0 the message appears and the user is sent back to the length.
    if (plx.psc_ini <= 0 || plx.lng_rel > 0) return;
    message("Indique Longitud Relativa", "", Sign::exclamation);
    return_to(&Plx::lng_rel);
  }

  std::vector<std::string> rights_list() const override {
    // These names have to follow the controls of layout(). "?CallLookup" is the button that
    // with_primary_field_lookup() gives the related field.
    return {"?PLX:CNS",     "?PLX:NOM_CAMPO", "?PLX:DESCRIPCION", "?PLX:POS_I", "?PLX:LONGITUD",
            "?PLX:PSC_INI", "?PLX:LNG_REL",   "?PLX:DECIMALES",   "?PLX:VAL_A", "?PLX:VAL_N",
            "?CallLookup",  "?PLX:CAMPO_REL", "?PLX:REGLA",       "?OK",        "?Cancel",
            "?Help"};
  }
};

}  // namespace

void Vask::FrmEXI() { ExchangeFieldForm().call(); }

}  // namespace quor
