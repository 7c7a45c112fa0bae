// The catalogue's sources and their tags: one browse and two forms.

#include "frame/form.h"
#include "frame/procedures.h"
#include "platform/suite/tables/catalogue.h"

namespace quor {
namespace {

// Shows the sources and, in a second sheet, the tags of the source that is selected. Each list has
// its own update buttons, which open SourceForm and TagForm.
class SourceBrowse : public WindowProcedure {
 public:
  // Ties the two browses by the name of the source, which both tables hold in fuente. Both members
  // are already built when this body runs.
  SourceBrowse() : WindowProcedure("Quor:BrwDKFT") { tags_.follow(sources_, &Dktg::fuente, &Dkft::fuente); }

 private:
  Window layout() override {
    return {"Fuentes de Catalogacion",
            {sheet({sources()}), sheet({tags()}), row({spacer(), close_button(), help_button("vask:BrwFRF")})}};
  }

  Control sources() {
    return tab("Por Fuente", {sources_.locator("Fuente :", &Dkft::fuente, "@s50").status("Nombre del Campo"),
                              sources_
                                  .list({{"Fuente", &Dkft::fuente, "@s50"},
                                         {"Explicacion", &Dkft::explicacion, "@s255"},
                                         {"Cataloga en La fuente ?", &Dkft::catalogafuente, "@s1"},
                                         {"Metodos|Catalgacion", &Dkft::metodo_catalogacion, "@s5"},
                                         {"Metodos|Busqueda", &Dkft::metodo_busqueda, "@s5"},
                                         {"Cns", &Dkft::cnsdkft, "@n-14"}})
                                  .status("Consultando "),
                              row({select_button(sources_), update_buttons(sources_, Quor::FrmDKFT, ":3")})});
  }

  Control tags() {
    // The source is listed as the last column although the sheet follows one source. It is the
    // field that links the two tables.
    return tab("Por Tag", {tags_
                               .list({{"Tag", &Dktg::tag, "@s20"},
                                      {"Descripcion", &Dktg::descripcion, "@s255"},
                                      {"Metofo de Catalgacion", &Dktg::metodo_catalogacion, "@s5"},
                                      {"Metofo de Busqueda", &Dktg::metodo_busqueda, "@s5"},
                                      {"Frecuencia", &Dktg::frecuencia, "@n-14"},
                                      {"Prioridad", &Dktg::prioridad, "@n-14"},
                                      {"Maneja SubTags ?", &Dktg::ind_subtag, "@n1"},
                                      {"Plantilla", &Dktg::plantilla, "@s6"},
                                      {"Subtag", &Dktg::subtag, "@s20"},
                                      {"Auxiliar", &Dktg::auxiliar, "@s20"},
                                      {"Fuente", &Dktg::fuente, "@s50"}})
                               .status("Browsing Records"),
                           update_buttons(tags_, Quor::FrmDKTG)});
  }

  // The order matters: tags_ follows sources_, and members are destroyed in reverse, so the
  // follower goes before the browse that it follows.
  Browse sources_{*this, Dkft::table, Dkft::dkftllave};
  Browse tags_{*this, Dktg::table, Dktg::dktgllave};
};

// Edits one source. The browse also lists metodo_busqueda and cnsdkft, for which this form has no
// control.
class SourceForm : public Form<Dkft> {
 public:
  SourceForm() : Form("Quor:FrmDKFT", {.insert = "Insertando Funciones", .change = "Cambiando Funciones"}) {}

 private:
  // A check that is never touched is a cleared one.
  void prime_fields() override { dkft.catalogafuente = "0"; }

  Window layout() override {
    return {
        "Registro de Fuentes",
        {tab("General", {entry("Fuente :", &Dkft::fuente, "@s50").status("Documento de Identidad").tip("Identificador"),
                         text_box("Explicacion", &Dkft::explicacion, "@s255"),
                         check("Cataloga en La fuente ?", &Dkft::catalogafuente),
                         entry("Metofo de Catalgacion :", &Dkft::metodo_catalogacion, "@s5")}),
         form_buttons("vask:FrmFRF")}};
  }
};

// Edits one tag. It takes no argument, so it learns the tag's source from the shared dkft record.
class TagForm : public Form<Dktg> {
 public:
  TagForm() : Form("Quor:FrmDKTG", {.insert = "Insertando Funciones", .change = "Cambiando Funciones"}) {}

 private:
  // A new tag starts under the source that dkft holds at this moment, so that record must be the
  // wanted source when the form opens. With "LIBROS" in dkft.fuente the entry starts as "LIBROS",
  // and the user can still change it.
  void prime_fields() override { dktg.fuente = dkft.fuente; }

  Window layout() override {
    return {"Registro de Tags",
            {tab("General", {entry("Fuente :", &Dktg::fuente, "@s50").status("Fuente"),
                             entry("Tag :", &Dktg::tag, "@s20").status("TAG"),
                             text_box("Descripcion", &Dktg::descripcion, "@s255").status("PERSONA QUE CERTIFICA"),
                             entry("Metofo de Catalgacion :", &Dktg::metodo_catalogacion, "@s5"),
                             entry("Frecuencia :", &Dktg::frecuencia, "@n-14").status("Fuente"),
                             entry("Prioridad :", &Dktg::prioridad, "@n-14").status("Fuente"),
                             check("Maneja SubTags ?", &Dktg::ind_subtag).status("Maneja SubTags ?"),
                             entry("Subtag", &Dktg::subtag, "@s20").status("TAG")}),
             form_buttons("vask:FrmFRF")}};
  }
};

}  // namespace

// Each call builds its window anew and destroys it when call() returns, so nothing in the members
// lasts from one opening to the next. The forms are handed to update_buttons as plain functions,
// which is why what they need comes through the shared records.
void Quor::BrwDKFT() { SourceBrowse().call(); }
void Quor::FrmDKFT() { SourceForm().call(); }
void Quor::FrmDKTG() { TagForm().call(); }

}  // namespace quor
