/*
 * Turns what the user picks and types into a condition for the database and a phrase for the
 * screen. Query keeps the terms in force; ask() replaces them from a saved query or from the
 * dialog, and leaves them alone when the user backs out. The dialog edits five lines of its own,
 * which are read back only when it completes. Saved terms may have been edited by hand, so
 * field_of() sieves them before they become a condition or words.
 */
#include "platform/ui/query.h"

#include <array>
#include <cmath>

#include "platform/ui/queue_list.h"

namespace quor {
namespace {

constexpr const char* containing = "CONTIENE";
constexpr const char* beginning = "EMPIEZA";

const std::vector<Choice> comparisons = {
    {"contiene", containing}, {"empieza por", beginning},     {"es igual a", "="},
    {"es distinto de", "<>"}, {"es mayor o igual que", ">="}, {"es menor o igual que", "<="},
};

// Null for one that is not offered: a saved query may have been edited by hand.
const Choice* comparison_of(const QueryTerm& term) {
  const auto found = std::ranges::find(comparisons, term.comparison, &Choice::value);
  return found == comparisons.end() ? nullptr : &*found;
}

// A number exactly as it is, so that a whole one meets a column of whole numbers on either engine.
Value number_value(double number) {
  // 3.0 goes as the integer 3, while 2.5 stays a double.
  if (number == std::trunc(number)) return static_cast<std::int64_t>(number);
  return number;
}

// The column and the comparison can become part of the SQL text as they stand, so the term must
// first have passed field_of().
Condition condition_for(const QueryTerm& term, const Picture& picture) {
  const bool by_piece = term.comparison == containing || term.comparison == beginning;
  // Numbers aren't searched by piece: "CONTIENE" with 12 gives "= ?" and the parameter 12. A value
  // that is no number matches no row, under "<>" too. accept() stops such a value in the dialog,
  // but a saved query picked from the menu comes here without that check.
  if (picture.is_number()) {
    const std::optional<double> number = picture.number_in(term.value);
    if (!number) return {"1 = 0"};  // no number is a text
    return {concat(term.column, ' ', by_piece ? "=" : term.comparison, " ?"), {number_value(*number)}};
  }
  if (term.comparison == containing) return column_contains(term.column, term.value);
  if (term.comparison == beginning) return column_begins_with(term.column, term.value);
  if (term.comparison == "=") return column_is(term.column, term.value);
  if (term.comparison == "<>") {
    // Negating the very condition that "=" uses keeps both comparisons on the same idea of
    // equality.
    Condition same = column_is(term.column, term.value);
    return {concat("NOT (", same.text, ')'), std::move(same.parameters)};
  }
  return {concat(term.column, ' ', term.comparison, " ?"), {term.value}};
}

// The items of the menu that come before the saved queries.
constexpr const char* dialog_item = "Consultar...";
constexpr const char* everything_item = "Mostrar todo";

// ask() tells the menu's own items from saved queries by name alone, so save() refuses these names
// and ask() leaves out queries that bear them.
bool is_menu_item(std::string_view name) {
  return std::ranges::any_of(std::array{dialog_item, everything_item, "-"},
                             [name](const char* item) { return same_name(name, item); });
}

class QueryDialog : public WindowManager {
 public:
  QueryDialog(const std::vector<Browse::Column>& fields, const SavedQueries& saved, const QueryTerms& terms)
      : saved_(saved), named_(saved.all()), columns_(fields) {
    for (const Browse::Column& field : fields) fields_.emplace_back(field.title, field.variable.column());
    fill_lines(terms);
    // An empty query starts with the first field chosen, so there must be at least one field.
    if (terms.empty()) lines_.front().column = fields.front().variable.column();
    list_.on_activate([this] { load(); });
  }

  // A piece of text that is blank would ask for nothing.
  QueryTerms terms() const {
    QueryTerms filled(lines_.begin(), lines_.end());
    std::erase_if(filled, [](const QueryTerm& term) {
      return term.column.empty() ||
             (term.value.empty() && (term.comparison == containing || term.comparison == beginning));
    });
    return filled;
  }

 private:
  Window layout() override {
    std::vector<Control> lines;
    lines.reserve(lines_.size());
    // The controls edit the elements of lines_ themselves, hence the reference. The numbers make
    // the names Valor1 to Valor5, by which accept() finds its way back to an entry.
    for (int number = 1; QueryTerm & term : lines_) lines.push_back(line(number++, term));
    return {
        "Consulta",
        {group("Mostrar los registros en que", std::move(lines)), saved_queries(),
         row({button("&Limpiar", "?Limpiar", [this] { fill_lines({}); }), spacer(),
              button("Aceptar", "?OK", [this] { accept(); }).as(Role::accept).with(Icon::accept), cancel_button()})}};
  }

  Control line(int number, QueryTerm& term) const {
    return row({drop_list(number == 1 ? "" : "y", {concat("Campo", number), term.column}, fields_),
                drop_list("", {concat("Operador", number), term.comparison}, comparisons),
                entry("", {concat("Valor", number), term.value}, "@s60")});
  }

  Control saved_queries() {
    const Predicate has_any = [this] { return !named_.empty(); };
    return group("Consultas guardadas",
                 {row({entry("Nombre :", {"Nombre", name_}, "@s30"),
                       button("&Guardar", "?Guardar", [this] { save(); }).with(Icon::save), spacer(),
                       button("&Cargar", "?Cargar", [this] { load(); }).with(Icon::open).enabled_when(has_any),
                       button("&Borrar", "?Borrar", [this] { remove(); }).with(Icon::remove).enabled_when(has_any)}),
                  list_.list("?Consultas", {{"", &NamedQuery::name, "@s30"}}).lines(5)});
  }

  void fill_lines(const QueryTerms& terms) {
    // All five lines are reset first, so that a shorter query leaves nothing of the one before.
    // Terms past the fifth are dropped.
    lines_.fill({.comparison = containing});
    std::copy_n(terms.begin(), std::min(terms.size(), lines_.size()), lines_.begin());
  }

  // A value that its field can't hold would ask for nothing, or for everything.
  void accept() {
    // A line whose column is none of the fields passes unchecked. The first bad number keeps the
    // dialog open and returns the user to its entry.
    for (int number = 1; const QueryTerm& term : lines_) {
      const auto field =
          std::ranges::find(columns_, term.column, [](const auto& one) { return one.variable.column(); });
      if (field != columns_.end() && field->picture.is_number() && !field->picture.number_in(term.value)) {
        message(concat("«", trim(term.value), "» no es un número"), "Revise", Sign::exclamation);
        return return_to(concat("?Valor", number));
      }
      ++number;
    }
    close(Response::completed);
  }

  void save() {
    if (blank(name_)) {
      message("Falta el nombre de la consulta", "Revise", Sign::exclamation);
      return return_to("?Nombre");
    }
    if (is_menu_item(trim(name_))) {
      message(concat("«", trim(name_), "» es una opción del menú de consultas"), "Revise", Sign::exclamation);
      return return_to("?Nombre");
    }
    saved_.save({std::string(trim(name_)), terms()});
    // list_ refers to named_, so reading the queries again also changes the rows it shows.
    named_ = saved_.all();
  }

  // The button is enabled only while there are saved queries, because highlighted() gives null on
  // an empty list. The name is copied too, so that a changed query can be saved under it again.
  void load() {
    name_ = list_.highlighted()->name;
    fill_lines(list_.highlighted()->terms);
  }

  void remove() {
    saved_.remove(list_.highlighted()->name);
    named_ = saved_.all();
  }

  const SavedQueries& saved_;
  std::vector<Choice> fields_ = {""};
  std::array<QueryTerm, 5> lines_;
  std::string name_;
  std::vector<NamedQuery> named_;
  const std::vector<Browse::Column>& columns_;
  QueueList<NamedQuery> list_{*this, named_};
};

}  // namespace

void Query::ask() {
  // With nothing saved there is no menu, and the dialog opens at once.
  if (const std::vector<NamedQuery> named = saved_.all(); !named.empty()) {
    std::vector<MenuItem> items = {dialog_item, everything_item, "-"};
    for (const NamedQuery& query : named) {
      if (!is_menu_item(query.name)) items.push_back(query.name);  // one saved by hand under such a name
    }
    const auto item = popup(items);
    if (!item) return;
    if (*item != dialog_item) {
      const auto chosen = std::ranges::find(named, *item, &NamedQuery::name);
      terms_ = *item == everything_item || chosen == named.end() ? QueryTerms{} : chosen->terms;
      return;
    }
  }
  QueryDialog dialog(fields_, saved_, terms_);
  if (dialog.run() == Response::completed) terms_ = dialog.terms();
}

// Null for a term that names no field or no comparison of this query.
const Browse::Column* Query::field_of(const QueryTerm& term) const {
  const auto field = std::ranges::find(fields_, term.column, [](const auto& one) { return one.variable.column(); });
  return field == fields_.end() || comparison_of(term) == nullptr ? nullptr : &*field;
}

Condition Query::condition() const {
  Condition all;
  for (const QueryTerm& term : terms_) {
    // A term that field_of() refuses is skipped and doesn't narrow the result; in_words() leaves
    // out the same ones.
    if (const auto* field = field_of(term)) all = all && condition_for(term, field->picture);
  }
  return all;
}

std::string Query::in_words() const {
  std::vector<std::string> phrases;
  for (const QueryTerm& term : terms_) {
    const auto* const field = field_of(term);
    // field_of() has already checked the comparison, so comparison_of() can't give null below.
    if (field != nullptr)
      phrases.push_back(concat(field->title, ' ', comparison_of(term)->text, " «", term.value, "»"));
  }
  return join(phrases, " y ");
}

Control Query::summary() const {
  // Both functions capture this Query, which must stay where it is for as long as the control is
  // used.
  return display("", Variable::computed([this] { return in_words(); }), {}).named("?Consulta").shown_when([this] {
    return !terms_.empty();
  });
}

}  // namespace quor
