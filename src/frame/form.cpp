#include "frame/form.h"

namespace quor {
namespace {

// The row in the record buffer, by its key and the first other text that it has.
std::string row_name(const Schema& table) {
  const Values row = table.read_buffer();
  std::vector<std::string> words;
  for (const std::string& column : table.identity()) words.emplace_back(clip(row[table.column_index(column)].text()));
  for (std::size_t at = 0; at < row.size(); ++at) {
    const bool is_in_key = std::ranges::count(table.identity(), table.columns()[at].name) > 0;
    if (is_in_key || row[at].type() != Value::Type::text || row[at].is_blank()) continue;
    words.push_back(cell_text("@s60", row[at]));
    break;
  }
  return join(words, " - ");
}

// Of a long value, the part that begins a little before it differs from the user's.
std::string where_it_differs(std::string_view theirs, std::string_view mine) {
  constexpr std::size_t shown = 200;
  constexpr std::size_t before = 40;
  std::size_t from = std::ranges::mismatch(theirs, mine).in1 - theirs.begin();
  from = from > before ? from - before : 0;
  while (from > 0 && (static_cast<unsigned char>(theirs[from]) & 0xC0) == 0x80) --from;  // whole characters
  const std::string_view rest = theirs.substr(from);
  return concat(from > 0 ? "…" : "", left(rest, shown), length(rest) > shown ? "…" : "");
}

bool confirms_deletion(const Schema& table) {
  return ask({.text = "¿Está seguro de borrar el registro?|" + row_name(table),
              .caption = "Confirme el borrado",
              .sign = Sign::question,
              .buttons = {Answer::yes, Answer::no},
              .preferred = Answer::no}) == Answer::yes;
}

}  // namespace

RecordForm::RecordForm(const Schema& table, const std::string& name, FormOptions options)
    : WindowProcedure(name, options.box), options_(std::move(options)), editor_(table, name) {}

bool RecordForm::prepare() {
  editor_.start(request(), [this] { prime_fields(); });
  if (request() != Request::remove) return true;
  if (confirms_deletion(editor_.table()) && editor_.commit([this] { erase(); })) close(Response::completed);
  return false;
}

void RecordForm::apply_conventions() {
  WindowProcedure::apply_conventions();
  window().action = request() == Request::insert ? options_.insert : options_.change;
  if (only_shows() && !window().action.empty()) window().action = "View Record";
  for (Control* control : window().controls()) {
    if (only_shows() && control->is_input() && control->variable.table() == &editor_.table()) control->read_only = true;
  }
}

Control RecordForm::ok_button() {
  return button("Aceptar", "?OK", [this] { only_shows() ? close() : complete(); }).as(Role::accept).with(Icon::accept);
}

Control RecordForm::form_buttons(std::string help_topic) {
  return row({spacer(), ok_button(), cancel_button(), help_button(std::move(help_topic))});
}

void RecordForm::complete() {
  written_ = accept_all() && cuts_knowingly() && replaces_knowingly() && editor_.commit([this] { write(); });
  if (written_) return close(Response::completed);
  editor_.rest();
}

// A text stored wider than the window holds loses the rest once the user changes it, and he is asked first.
bool RecordForm::cuts_knowingly() const {
  std::vector<std::string> prompts;
  for (const std::size_t at : editor_.cut_by_the_user())
    prompts.push_back(prompt_of(editor_.table().columns()[at].name));
  return prompts.empty() || confirm(concat("El texto guardado no se pudo leer completo:|", join(prompts, ", "),
                                           "|Si acepta, queda como lo muestra la ventana"),
                                    "Revise");
}

// Where another user saved meanwhile a value of his own, the user sees it before his takes its place.
bool RecordForm::replaces_knowingly() {
  const std::vector<std::size_t> columns = editor_.contested();
  if (columns.empty()) return true;
  std::vector<std::string> theirs;
  for (const std::size_t at : columns) {
    theirs.push_back(concat(prompt_of(editor_.table().columns()[at].name), ": ",
                            where_it_differs(editor_.stored()[at].text(), editor_.table().read_buffer()[at].text())));
  }
  const bool replaces = confirms_overruling(theirs);
  if (replaces) editor_.overrule();
  return replaces;
}

// The prompt of the entry that shows the column, or else the column's name.
std::string RecordForm::prompt_of(std::string_view column) const {
  for (const Control* control : window().controls()) {
    if (control->variable.table() != &editor_.table() || !same_name(control->variable.column(), column)) continue;
    const std::string prompt(clip(trim(replace_all(control->caption(), ":", ""))));
    if (!prompt.empty()) return prompt;
  }
  return std::string(column);
}

void RecordForm::take_key(std::string_view key) {
  const Control* const field = window().focus;
  if (key == options_.history_key && field != nullptr && !only_shows()) editor_.recall(field->variable);
  WindowProcedure::take_key(key);
}

void RecordForm::closed() {
  if (!written_) editor_.abandon();
}

}  // namespace quor
