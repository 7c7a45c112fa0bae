// The valid codes of a field of the employee file, and the window in which one is chosen.

#include "fields/list_search.h"
#include "frame/globals.h"
#include "frame/procedures.h"
#include "frame/window_procedure.h"
#include "platform/suite/tables/policies.h"
#include "platform/suite/tables/references.h"
#include "platform/ui/queue_list.h"

namespace quor {
namespace {

using References = std::vector<Qtev>;
using Source = std::function<References()>;

// Each code whole, as stored: one cut to its field would name no code.
template <class Record>
References references_in(const Key& key, const Values& leading, Text<20> Record::* code) {
  // The member pointer tells which column holds the code, as its name differs from table to table.
  // The description is found by name, so every table used here needs a DESCRIPCION column.
  const Schema& table = Record::table;
  const std::size_t code_at = table.column_index(Record::table.column(code).name);
  const std::size_t description_at = table.column_index("DESCRIPCION");
  References references;
  for (const Values& row : table.whole_rows(key, leading).rows) {
    references.push_back({row[code_at].text(), row[description_at].text()});
  }
  return references;
}

// The closure owns the list and gives a copy at each call, so it may be called more than once.
Source fixed(References references) {
  return [references = std::move(references)] { return references; };
}

template <class Record>
Source code_table(const Key& key, Text<20> Record::* code) {
  // Nothing is read until the source is called. list_for builds all its entries at each call, so
  // reading here would go through every table to show one.
  return [key, code] { return references_in(key, {}, code); };
}

// The closure keeps a view of the name, not a copy, so the name must outlive it. The literals in
// list_for do.
Source reference_index(std::string_view name) {
  return [name] {
    // A name that isn't in the index table goes on with a default record and doesn't stop the
    // window here.
    const Dtr index = Dtr::table.find(Dtr::dtrllave, {name}).value_or(Dtr{});
    // Codes kept by company have the company at the front of their key, so they need the user's
    // company before the index. The others are found by the index alone.
    if (index.por_compania == 0) return references_in(Dts::dtsllave, {index.indice}, &Dts::codigo);
    return references_in(Dtx::dtxllave, {vord::glo.ciausr, index.indice}, &Dtx::codigo);
  };
}

// What the picker needs for one field: the window's title and the way to get its codes. The name
// of the field serves just for the search in list_for.
struct ReferenceList {
  std::string_view field;
  std::string title;
  Source source;
};

ReferenceList list_for(std::string_view file, std::string_view field) {
  const ReferenceList employee_lists[] = {
      {"Sexo", "Referencias", fixed({{"F", "Femenino"}, {"M", "Masculino"}})},
      {"JORNADA", "Referencias", fixed({{"C", "Completa"}, {"P", "Parcial"}})},
      {"CCosto", "Consultar Centros de Costo", reference_index("Ccosto")},
      {"Oficio", "Consultar Oficios", code_table(Ofi::ofillave, &Ofi::oficio)},
      {"Area", "Consultar Areas", reference_index("Area")},
      {"Tipo_Nom", "Consultar Tipos de Nomina", code_table(Tnm::tnmllave, &Tnm::tipo)},
      {"Clase_Nom", "Consultar Clases de Nomina", code_table(Cnm::cnmllave, &Cnm::clase)},
      {"Rel_Laboral", "Consultar Relaciones Laborales", code_table(Rel::relllave, &Rel::rel_laboral)},
      {"Rel_Sindical", "Consultar Relaciones Sindicales", code_table(Rsi::rsillave, &Rsi::rel_sindical)},
      {"Grupo", "Consultar Grupos", reference_index("Grupo")},
      {"SubGrupo", "Consultar Subgrupos", reference_index("SubGrupo")},
      {"Dpto", "Consultar Departamentos", reference_index("Depto")},
      {"Clase_Vac", "Consultar Clases de Vacaciones", code_table(Tva::tvallave, &Tva::clase_vac)},
      {"Ubicacion", "Consultar Ubicaciones", reference_index("Ubicacion")},
      {"Nivel", "Consultar Niveles", reference_index("Nivel")},
      {"Seccion", "Consultar Secciones", reference_index("Seccion")},
      {"Suc_Cia", "Consultar Sucursales", reference_index("Sucursal")},
  };
  for (const ReferenceList& list : employee_lists) {
    // Both names match in any letter case, and only fields of EMP have lists.
    if (same_name(file, "EMP") && same_name(field, list.field)) return list;
  }
  // Any other field gets a source without codes, which makes prepare() show its message and keep
  // the window closed.
  return {.source = fixed({})};
}

// Shows the codes of one field and leaves the chosen one in the global qtev. Callers must check
// that the window completed before they use it.
class ReferencePicker : public WindowProcedure {
 public:
  explicit ReferencePicker(ReferenceList offered)
      : WindowProcedure("Quor:slcReferencia"), offered_(std::move(offered)) {
    list_.offer("?Button2", "enter");
  }

 private:
  bool prepare() override {
    // The source runs here, before the window opens, so the list is a snapshot that isn't read
    // again while the user searches it.
    references_ = read_or_stop(offered_.source, {"{code}{driver}"});
    if (references_.empty()) message(concat("REVISE referencia para ", plt.politica), "Error", Sign::hand);
    return !references_.empty();
  }

  Window layout() override {
    return {
        offered_.title,
        {tab("Por Codigo",
             {row({search_.find_entry("Buscar Descripcion :"), search_.exact_check()}),
              list_.list("?QTEV", {{"Codigo", &Qtev::codigo, "@s20"}, {"Descripcion", &Qtev::descripcion, "@s60"}})}),
         row({spacer(), button("Seleccionar", "?Button2", [this] { choose(); }).as(Role::accept).with(Icon::select),
              cancel_button()})}};
  }

  void choose() {
    // Some row can be highlighted, because prepare() opens no window on an empty list. The whole
    // record is copied, so the description is at hand as well as the code.
    qtev = *list_.highlighted();
    close(Response::completed);
  }

  ReferenceList offered_;
  References references_;
  // Refers to references_, which is filled later by prepare(), so the vector must be declared
  // first.
  QueueList<Qtev> list_{*this, references_};
  ListSearch search_{list_, [this](int row) -> std::string_view { return references_[row].descripcion; }};
};

}  // namespace

void Quor::slcReferencia(std::string_view file, std::string_view field) {
  ReferencePicker(list_for(file, field)).call();
}

}  // namespace quor
