/*
 * Keeps two linked lists, policies and the fields of the highlighted one, and fits the window to
 * the type of that policy. The constructor sets the filters and sort rules, the control methods
 * give the derived windows their parts, and adjust brings everything in line again. A derived
 * window supplies its columns and its search of record types. The type asked for comes from a
 * global that the destructor clears, so it holds for one window only.
 */
#include "policies/policy_list.h"

#include "frame/globals.h"
#include "frame/lifecycle.h"
#include "frame/model_name.h"
#include "frame/policy_types.h"

namespace quor {
namespace {

// Ignores case and outer blanks on both sides: " Documento " finds "DOCUMENTO". A blank type gives
// an empty condition, which limits nothing.
Condition of_the_type_asked_for() {
  if (blank(vord::glo.tipoplt)) return {};
  return {"UPPER(TRIM(TIPO)) = ?", {upper(trim(vord::glo.tipoplt))}};
}

}  // namespace

// The query is offered all policy columns, not just those that the current type shows.
PolicyList::PolicyList(std::string name, std::string default_model)
    : WindowProcedure(std::move(name)),
      default_model_(std::move(default_model)),
      query_("PLT", active_ini_manager(), all_policy_columns()) {
  policies_.filter(of_the_type_asked_for());
  fields_.follow(policies_, &Plx::politica, &Plt::politica);

  // INSTRUCCION holds the long program text and gives no names to sort on; the other columns sort
  // on themselves.
  policies_.sort_on(Browse::Click::first_row, [](const std::string& column) {
    return column == "INSTRUCCION" ? Browse::Names{} : Browse::Names{column};
  });
  fields_.sort_on(Browse::Click::first_row, [](const std::string& column) { return Browse::Names{column}; });
}

bool PolicyList::prepare() { return read_model_name(default_model_); }

// An empty list has no row behind plt, so the look then comes from the type asked for.
const TypeLook& PolicyList::look() const { return look_of(policies_.empty() ? vord::glo.tipoplt : plt.tipo); }

Control PolicyList::order_tabs(Control beside_query) {
  const std::vector<Choice> types(policy_type::all.begin(), policy_type::all.end());
  Control by_code = row({policies_.locator("", &Plt::politica, "@s5").status("Pólitica").tip("Pólitica"),
                         button("&Buscar", "?Query", [this] { query_.ask(); }).with(Icon::search),
                         std::move(beside_query), query_.summary(), spacer()});
  Control by_description = policies_.locator("", &Plt::descripcion, "@s30").status("Descripción ");
  Control by_type =
      policies_.order_tab("Por Tipo", Plt::pltllave2, {policies_.locator(drop_list("", &Plt::tipo, types))});
  // With the list limited to one type, an order by type would have nothing to choose.
  by_type.hidden = !blank(vord::glo.tipoplt);
  return sheet({policies_.order_tab("Por Politica", Plt::pltllave, {std::move(by_code)}).named("?Tab:1"),
                policies_.order_tab("Por Descripción", Plt::pltllave1, {std::move(by_description)}).named("?Tab:2"),
                std::move(by_type).named("?Tab4")})
      .named("?CurrentTab");
}

// Starts without columns; adjust sets them, since they depend on the highlighted type. The list of
// fields does the same.
Control PolicyList::policy_list() {
  return policies_.list({}).named("?Browse:1").status("Consultando Políticas de Cálculo");
}

// The list stands below both tabs, so that a search shows its result at once.
Control PolicyList::fields_area(Control fields_tab) {
  Control search =
      tab("Busqueda", {row({entry("Tipo de Registro :", {"LOC:TPREG", tpreg_}, "@s225")
                                .status("Tipo de Registro")
                                .tip("Tipo de Registro"),
                            button("Buscar", "?Button14", [this] { search_record_type(); }).with(Icon::search)})})
          .named("?Tab5")
          .shown_when([this] { return look().type == policy_type::multiimportacion; });
  // The whole area goes when shows_fields says no, while the search tab alone depends on the type
  // being a multiple import.
  return stack({sheet({std::move(fields_tab).named("?Tab3"), std::move(search)}).named("?Sheet2"),
                fields_.list({}).named("?List").status("Browsing Records").lines(12)})

      .shown_when([this] { return shows_fields(); });
}

Control PolicyList::model_name(std::string prompt) {
  return display(std::move(prompt), {"GLO:MDLGEN", glo.mdlgen}, "@s60");
}

void PolicyList::filter_fields(Condition condition) {
  // Remembers for which policy the filter was set, so that adjust can tell when it no longer
  // applies.
  searched_policy_ = plt.politica;
  fields_.filter(std::move(condition));
}

void PolicyList::adjust() {
  // Set anew at each pass, because the query may have changed; both conditions must hold for a
  // policy to be listed.
  policies_.filter(of_the_type_asked_for() && query_.condition());
  policies_.keep_up();  // the rest follows the row that the filter leaves highlighted
  // After a search on policy "A1" the filter stays while "A1" is highlighted. On moving to "B2"
  // the codes differ, so it is dropped and "B2" is remembered, and the next pass does nothing.
  if (searched_policy_ != plt.politica) filter_fields({});

  window().title = look().title;
  control("?Tab:1").text = look().order_tab;
  control("?Tab3").text = look().fields_tab;
  // Half the height leaves room for the fields below; without them the list takes it all.
  control("?Browse:1").height = shows_fields() ? 17 : 34;  // the window opens with room for the fields to come
  policies_.set_columns(policy_columns(shown_columns()));
  fields_.set_columns(field_columns(shown_columns()));
}

}  // namespace quor
