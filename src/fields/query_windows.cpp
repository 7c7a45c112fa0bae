// The query builder, and the form in which one field gets its term.

#include "fields/closing_buttons.h"
#include "fields/list_search.h"
#include "fields/query_text.h"
#include "frame/primary_file.h"
#include "frame/procedures.h"
#include "frame/window_procedure.h"
#include "platform/database/spanish_order.h"
#include "platform/suite/tables/dictionary.h"
#include "platform/suite/tables/policies.h"
#include "platform/suite/wopa.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue_list.h"

namespace quor {
namespace {

// Reads the globals as they are now. The windows keep the result as a member, so it stays fixed
// while they are open.
QueryTarget current_target() { return {same_name(glo.qryorigen, "PLX"), plx.relacion.str(), plx.nom_campo.str()}; }

std::vector<Qquery> fields_of(std::string_view file) {
  std::vector<Qquery> rows;
  for (const Vrh& field : Vrh::table.rows(Vrh::vrhllave, {file})) {
    rows.push_back({field.archivo, field.nombre_c, field.descripcion});
  }
  return rows;
}

// Names are compared as a row holds them, so that one which was cut to be written is found again.
std::optional<Qquery> dictionary_field(std::string_view file, std::string_view field) {
  for (const Qquery& row : fields_of(file)) {
    if (same_field(row, {file, field})) return row;
  }
  return std::nullopt;
}

// Lists the fields that already have a term together with those that could get one. Input and
// output share glo.qrytexto: on entry it names the files whose fields are offered, on return it
// holds the query. Nothing is written to plx or plt here.
class QueryBuilder : public WindowProcedure {
 public:
  // From here on, any end but "Aceptar" hands back the stored text.
  QueryBuilder() : WindowProcedure("Quor:winSlcQQUERY") {
    stored_ = (target_.is_rule ? plx.regla : plt.filtro).str();
    glo.qrytexto = stored_;
    list_.offer("?Button1", "enter");
  }

 private:
  // Without any field to show, the window tells the user and doesn't open.
  bool prepare() override {
    cargar_qquery();
    if (rows_.empty()) message("Campos para Query no definidos", "Revise", Sign::hand);
    return !rows_.empty();
  }

  Window layout() override {
    return {"Campos Utilizables en Query",
            {tab("Por Campo",
                 {search_.find_entry(), list_.list("?QQUERY", {{"Archivo", &Qquery::archivo, "@s8"},
                                                               {"Campo", &Qquery::campo, "@s30"},
                                                               {"Descripcion", &Qquery::descripcion, "@s30"},
                                                               {"Tipo", &Qquery::tipo, "@s12"},
                                                               {"Archivo Join", &Qquery::archivojoin, "@s8"},
                                                               {"Comparacion", &Qquery::comparacion, "@s6"},
                                                               {"Campo de Comparacion", &Qquery::parametro, "@s40"},
                                                               {"Prioridad", &Qquery::cns, "@n3"},
                                                               {"Valor Si Verdadero", &Qquery::valorsi, "@s20"},
                                                               {"Valor Si Falso", &Qquery::valorno, "@s20"}})}),
             row({button("Registrar Query", "?Button1", [this] { edit_term(); }).with(Icon::change), spacer(),
                  button("Aceptar", "?Button3", [this] { hand_back(); }).with(Icon::accept), close_button()})}};
  }

  // The stored terms are read first, so that is_wanted can leave out the fields that already have
  // a row. Their files needn't be among the offered ones.
  void cargar_qquery() {
    rows_ = leer_query(stored_, dictionary_field);
    reads_back_ = reads_back_whole(stored_, target_, dictionary_field);
    for (const Vrf& file : Vrf::table.rows(Vrf::vrfllave)) {
      if (blank(file.archivo) || !contains_any_case(offered_files_, clip(file.archivo))) continue;
      std::ranges::copy_if(fields_of(file.archivo), std::back_inserter(rows_),
                           std::bind_front(&QueryBuilder::is_wanted, this));
    }
    sort_rows();
    // Composed from the rows and not copied from stored_, so that what the reading itself drops or
    // reorders doesn't pass for a change by the user. hand_back compares with this.
    as_read_ = armar_query(rows_, target_).text;
  }

  // A column that has a related field is offered only that one of each file.
  bool is_wanted(const Qquery& field) const {
    // This limits just the fields added from the dictionary. A stored term on another field keeps
    // its row.
    if (target_.is_rule && !blank(plx.campo_rel) && !same_name(field.campo, plx.campo_rel)) return false;
    return std::ranges::none_of(rows_, std::bind_front(same_field, std::cref(field)));
  }

  // Highest priority first, the reverse of the order in which armar_query writes: priorities 0, 2
  // and 1 show as 2, 1, 0. Fields without a term thus fall to the end, in Spanish order of file
  // and field.
  void sort_rows() {
    std::ranges::sort(rows_, [](const Qquery& a, const Qquery& b) {
      if (a.cns != b.cns) return a.cns > b.cns;
      const int file = spanish::compare(a.archivo, b.archivo);
      return file != 0 ? file < 0 : spanish::compare(a.campo, b.campo) < 0;
    });
  }

  void edit_term() {
    // The global qquery carries the row to the form and back. The list's row is overwritten only
    // after the form completes, so a cancelled edit leaves it as it was.
    qquery = *list_.highlighted();
    if (!call_with(Request::change, Quor::FrmQQUERY)) return;
    *list_.highlighted() = qquery;
    sort_rows();
    // Sorting may have moved the row, so it is found again by its file and field and not by its
    // position.
    list_.go_to([](const Qquery& row) { return same_field(row, qquery); });
  }

  // Until the user changes what the terms say, the stored text goes back in whatever form it was stored.
  void hand_back() {
    // An unchanged query goes back untouched, even one that would now be refused. A changed one
    // must have no refusal, and if the stored text couldn't be read whole, the user first sees
    // both texts and agrees to lose the rest.
    const ComposedQuery query = armar_query(rows_, target_);
    const bool changed = query.text != as_read_;
    if (changed && !query.refusal.empty()) return message(query.refusal, "Revise", Sign::hand);
    if (changed && !reads_back_ && trim(query.text) != trim(stored_) && !confirm_rewriting(query.text)) return;
    glo.qrytexto = changed ? query.text : stored_;
    close(Response::completed);
  }

  bool confirm_rewriting(std::string_view text) const {
    return confirm(concat("El query guardado no se pudo leer completo:|", stored_, "|Si acepta queda así:|", text),
                   "Revise");
  }

  // Members are initialised before the constructor's body runs, so this saves the offered files
  // before the body puts the stored text in the same global. Set in the body after that
  // assignment, it would hold the query instead.
  std::string offered_files_ = glo.qrytexto.str();
  QueryTarget target_ = current_target();
  std::string stored_;
  std::string as_read_;     // the text that the rows gave before the user changed any
  bool reads_back_ = true;  // whether composing loses nothing of the stored text
  std::vector<Qquery> rows_;
  // Built on rows_, as search_ is on list_, so the three must stay declared in this order.
  QueueList<Qquery> list_{*this, rows_};
  ListSearch search_{list_, [this](int row) -> std::string_view { return rows_[row].campo; }};
};

// Edits the global qquery in place, through controls bound to its fields. What it asks for depends
// on two things: the target, fixed while the form is open, and the kind, which the user may
// change.
class TermForm : public MemoryForm {
 public:
  TermForm() : MemoryForm("Quor:FrmQQUERY") {}

 private:
  // The kinds in the drop list, parted by "|", and the one that a row without a kind starts with.
  struct Kinds {
    std::string_view offered;
    std::string_view proposed;
  };

  Kinds kinds() const {
    if (!target_.is_rule) return {"Dato|Variable", "Dato"};
    if (target_.is_for("Contador")) return {"Join|Variable|Dato|Contar", "Contar"};
    if (target_.is_for("Suma")) return {"Join|Variable|Dato|Sumar", "Sumar"};
    // For a relation other than the three handled here nothing is proposed, and the kind stays
    // blank until the user picks one.
    return {"Join|Variable|Dato", is_condition() ? "Dato" : ""};
  }

  bool is_condition() const { return target_.is_for("Comparacion"); }
  // The kinds differ in what they ask for only in a column's rule.
  bool kind_is(std::string_view kind) const { return target_.is_rule && same_name(qquery.tipo, kind); }
  bool joins() const { return kind_is("Join") || kind_is("Variable"); }

  bool prepare() override {
    if (blank(qquery.comparacion)) qquery.comparacion = "=";
    // A comparison overrides even a kind that the row already has, as its "#IF" term records none
    // and is read back as "Dato". opened() disables the list for the same reason.
    if (blank(qquery.tipo) || is_condition()) qquery.tipo = kinds().proposed;
    return true;
  }

  // Priority 0 is how a term is removed: armar_query leaves out such a row, whatever else it
  // holds.
  Window layout() override {
    return {
        "Registro Campos del Query",
        {tab("Query",
             {display("Para :", &Plx::relacion, "@s12"),
              row({display("", {"QQUERY:ARCHIVO", qquery.archivo}, "@s8"),
                   display("", {"QQUERY:CAMPO", qquery.campo}, "@s30"),
                   display("", {"QQUERY:DESCRIPCION", qquery.descripcion}, "@s30")}),
              spin("Prioridad :", {"QQUERY:CNS", qquery.cns}, 0, 255),
              drop_list("Tipo", {"QQUERY:TIPO", qquery.tipo}, choices(kinds().offered)),
              row({entry("Archivo Join", {"QQUERY:ARCHIVOJOIN", qquery.archivojoin}, "@s8").disable(),
                   lookup_button("?Button3", [this] { pick_join_file(); })}),
              drop_list("Operador", {"QQUERY:COMPARACION", qquery.comparacion}, choices(">|<|=|>=|<=")),
              row({value_entry("Valor", {"QQUERY:PARAMETRO", qquery.parametro}, "@s40"),
                   lookup_button("?Button4", [this] { pick_value(); })}),
              value_entry("Valor Si Verdadero :", {"QQUERY:VALORSI", qquery.valorsi}, "@s20").tip("Valor Si Verdadero"),
              value_entry("Valor Si Falso :", {"QQUERY:VALORNO", qquery.valorno}, "@s20").tip("Valor Si Falso")}),
         closing_buttons([this] { complete(); })}};
  }

  Control value_entry(std::string prompt, const Variable& value, Picture picture) {
    // Applies the test that write() applies, so the user hears of a comma, "#" or ")" at the entry
    // and not when the whole query is handed back. The variable is captured by copy because the
    // handler outlives this call.
    return entry(std::move(prompt), value, picture).on_accept([this, value] {
      const std::string refusal = refusal_of_value(value.get().text());
      if (refusal.empty()) return;
      message(refusal, "Revise", Sign::exclamation);
      return_to("?" + value.name());
    });
  }

  // Sets what depends on the target alone. What follows the chosen kind belongs in adjust().
  void opened() override {
    show({&Plx::relacion}, target_.is_rule);
    show({"?QQUERY:VALORSI", "?QQUERY:VALORNO"}, is_condition());
    enable({"?QQUERY:TIPO"}, !is_condition());
  }

  void adjust() override {
    show({"?QQUERY:ARCHIVOJOIN", "?Button3"}, joins() && !candidatos_join().empty());
    // The terms of these two kinds carry just a file and a field, so an operator or a value would
    // be lost.
    show({"?QQUERY:COMPARACION", "?QQUERY:PARAMETRO", "?Button4"}, !kind_is("Sumar") && !kind_is("Contar"));
    control("?QQUERY:PARAMETRO").text = joins() ? "Campo de Comparacion :" : "Valor :";
  }

  // The column's other files. A variable may also come from the policy's primary file.
  std::string candidatos_join() const {
    const std::string primary = primary_file_code(plt.primario);
    // The primary file is added only if the column's files don't name it already, so it isn't
    // offered twice.
    const bool adds_primary = kind_is("Variable") && !contains_any_case(plx.archivo_rel, primary);
    // With primary file EMP and related file DPT a variable gives "(EMP,DPT)", a join "(,DPT)".
    // The empty name that the second form may yield is dropped below, along with the field's own
    // file.
    std::vector<std::string> files = o_buscagr(concat('(', adds_primary ? primary : "", ',', plx.archivo_rel, ')'));
    std::erase_if(files, [](const std::string& file) { return file.empty() || same_name(file, qquery.archivo); });
    return join(files, ",");
  }

  void pick_join_file() const {
    if (call_with(Request::none, [this] { Quor::SlcQVRF(candidatos_join()); })) qquery.archivojoin = qvrf.archivo;
  }

  void pick_value() const {
    // A join takes its value from the fields of the join file. Otherwise the value is one of the
    // valid codes of the field itself.
    if (joins()) return pick_join_field();
    // kind_is is false for every kind outside a rule, so without the test of is_rule a filter
    // could never pick a value.
    if (target_.is_rule && !kind_is("Dato")) return;
    // qtev is read only once the picker has completed, since before that it may hold an earlier
    // choice. A code that doesn't fit the parameter isn't taken.
    if (call_with(Request::none, [] { Quor::slcReferencia(qquery.archivo, qquery.campo); }) &&
        picked_fits(qtev.codigo, decltype(qquery.parametro)::width))
      qquery.parametro = qtev.codigo;
  }

  static void pick_join_field() {
    if (call_with(Request::select, [] { select_field_of(qquery.archivojoin); })) qquery.parametro = vrh.nombre_c;
  }

  void complete() {
    if (accept_all()) close(Response::completed);
  }

  QueryTarget target_ = current_target();
};

}  // namespace

void Quor::winSlcQQUERY() { QueryBuilder().call(); }
void Quor::FrmQQUERY() { TermForm().call(); }

}  // namespace quor
