/*
 * Runs a window procedure under the rights of its user. call() takes the request from the globals
 * and reads the rights before run() starts. The button and lookup helpers build controls whose
 * actions go through run_with(), which turns a request into viewing for a user without rights.
 * apply_conventions() then translates the finished window and restricts its controls, so it needs
 * them all to be there. What a procedure answers goes back through globalresponse.
 */
#include "frame/window_procedure.h"

#include "frame/lifecycle.h"
#include "platform/suite/qyv55.h"

namespace quor {
namespace {

// Errors are reported under the procedure's name while this lives.
class Running {
 public:
  // set_procedure() gives back the name it replaces, so nested procedures restore their callers'
  // names in turn, also when an exception ends them.
  explicit Running(const std::string& name) : caller_(active_error_manager().set_procedure(name)) {}
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  ~Running() { active_error_manager().set_procedure(std::move(caller_)); }

 private:
  std::string caller_;
};

// With "1" the control is hidden, or only disabled if sccver is "D". With "2" it is disabled just
// while a record is changed, and only if sccver isn't blank.
Restriction restriction_for(const ControlRight& right, Request request) {
  if (right.sccnoejec == "1") return same_name(right.sccver, "D") ? Restriction::disabled : Restriction::hidden;
  const bool while_changing = right.sccnoejec == "2" && request == Request::change && !blank(right.sccver);
  return while_changing ? Restriction::disabled : Restriction::none;
}

}  // namespace

void WindowProcedure::call() {
  const Running running(name_);
  // Taking the request resets it, so that a procedure called from this one doesn't inherit it.
  request_ = std::exchange(globalrequest, Request::none);
  globalresponse = Response::none;
  qyv.proceso = name_;

  const auto rights = read_or_stop([this] { return o_verifi(qyv.usuario, qyv.aplicacion, name_); }, box_);
  // If the rights can't be read, the user has seen the stop box: rights_ is left empty, run() is
  // skipped and the answer is cancelled.
  rights_ = rights.value_or(Rights{});
  // Must come before run(), which then finds the form already in viewing.
  if (is_form() && rights_.only_view()) request_ = Request::view;
  globalresponse = rights ? run() : Response::cancelled;
}

bool WindowProcedure::run_with(Request request, const Procedure& procedure) const {
  // A window that is itself viewing starts nothing and gives false, as if the user had cancelled.
  return request_ != Request::view && call_with(rights_.any() ? request : Request::view, procedure);
}

Control WindowProcedure::help_button(std::string topic) const {
  if (topic.empty()) topic = name_;
  return button("Ayuda", "?Help", [this, topic] { show_help(topic); }).with(Icon::help);
}

Control WindowProcedure::select_button(Browse& list) {
  const auto choose = [this, &list] {
    if (!list.empty()) close(Response::completed);
  };
  Control select = button("&Seleccionar", "?Select:2", choose).with(Icon::select);
  // Outside a selection the button stays in the window but hidden, and enter remains free for the
  // change button.
  if (request_ != Request::select) return std::move(select).hide();
  list.go_to_buffer();
  list.offer(select.name, "enter");
  return std::move(select).as(Role::accept);
}

Control WindowProcedure::update_buttons(Browse& list, const Procedure& form, std::string_view suffix) {
  const auto make = [&](const char* text, const char* stem, Request request, const char* key, Icon icon) {
    const std::string name = concat(stem, suffix);
    // apply_list_rights() later finds the button by this name, so lists in one window need
    // different suffixes. The list is kept by address and must outlive the window's use of it.
    update_buttons_.push_back({name, request, &list});
    list.offer(name, key);
    const Predicate has_a_row = [&list, request] {
      return request == Request::insert ? list.takes_new_rows() : !list.empty();
    };
    return button(text, name, [=, this, &list] { update(list, request, form); })
        .with(icon)
        .serving(list)
        .enabled_when(has_a_row);
  };
  return row({make("&Insertar", "?Insert", Request::insert, "insert", Icon::insert),
              make("&Cambiar", "?Change", Request::change, "enter", Icon::change),
              make("&Borrar", "?Delete", Request::remove, "delete", Icon::remove)});
}

void WindowProcedure::update(Browse& list, Request request, const Procedure& form) const {
  if (request == Request::insert ? !list.takes_new_rows() : list.empty()) return;
  // After an insertion or a change the list moves to the record the form left in the buffer; after
  // a removal there is no such row.
  if (run_with(request, form) && request != Request::remove) list.go_to_buffer();
}

Control WindowProcedure::with_lookup(Control entry, Lookup lookup) {
  if (!lookup.then) lookup.then = [] {};
  if (!lookup.cancelled) lookup.cancelled = [] {};
  // The name is taken before the entry is moved into the row, because the handler can only find
  // the control again by name.
  const std::string entry_name = entry.name.empty() ? "?" + entry.variable.name() : entry.name;
  const auto pick = [this, lookup, typed = entry.variable] {
    // The picker starts from what was typed, and its code comes back only if a row was picked, so
    // cancelling keeps the user's text.
    lookup.code.set(typed.get());
    const bool picked = run_with(Request::select, lookup.picker);
    if (picked) typed.set(lookup.code.get());
    return picked;
  };
  entry.handler = [this, lookup, pick, entry_name] {
    const Control& typed = control(entry_name);
    const bool may_stay_blank = typed.variable.get().is_blank() && !typed.required;
    // Tried in this order: a blank that is allowed, a code that fetch() finds, then the picker.
    // Only when all three fail does the entry get the focus back.
    if (may_stay_blank || lookup.fetch() || pick()) return lookup.then();
    return_to(entry_name);
  };
  return row({std::move(entry),
              lookup_button(lookup.button, [lookup, pick] { pick() ? lookup.then() : lookup.cancelled(); })});
}

// Serves both the applying and the defining of rights, so that what can be defined is also what is
// applied.
std::vector<std::string> WindowProcedure::rights_list() const {
  std::vector<std::string> names;
  for (const Control* control : window().controls()) {
    if (control->kind == Kind::entry || control->kind == Kind::button) names.push_back(control->name);
  }
  return names;
}

void WindowProcedure::apply_conventions() {
  module_translator().translate(window());
  // Control rights come first: they overwrite each restriction, and the list rights then read
  // which buttons are hidden.
  apply_control_rights();
  apply_list_rights();
}

void WindowProcedure::apply_control_rights() const {
  // Asked once for the whole procedure; if nothing is defined, no control is looked up and each
  // keeps its restriction.
  const bool any_defined = leerspr(qyv.aplicacion, name_);
  for (const std::string& governed : rights_list()) {
    Control& target = control(governed);
    if (any_defined)
      target.restriction = restriction_for(leerscc(qyv.aplicacion, name_, governed, qyv.grupo), request_);
  }
}

bool WindowProcedure::may(Request request) const {
  if (request == Request::insert) return rights_.a_adi;
  // Whatever is neither an insertion nor a change counts as a removal.
  return request == Request::change ? rights_.a_mod : rights_.a_bor;
}

// A user with no right at all keeps the buttons, since run_with() turns them into viewing.
// A button hidden on one list takes that action from every list of the window.
void WindowProcedure::apply_list_rights() const {
  const auto is_hidden = [this](const UpdateButton& button) {
    return control(button.name).restriction == Restriction::hidden;
  };
  // This pass must end before the next begins, which needs to know every hidden button.
  for (const UpdateButton& button : update_buttons_) {
    if (rights_.any() && !may(button.request)) control(button.name).restriction = Restriction::hidden;
  }
  // Compares each button with all of them, itself included. With two lists, a hidden insert button
  // on one clears the insert handler on both, and one lost action removes the popup of every list.
  // In viewing, all handlers go.
  for (const UpdateButton& lost : update_buttons_) {
    for (const UpdateButton& button : update_buttons_) {
      if (is_hidden(lost) || !may(lost.request)) button.list->remove_popup();
      if (request_ == Request::view || (is_hidden(lost) && button.request == lost.request))
        control(button.name).handler = {};
    }
  }
}

void WindowProcedure::take_key(std::string_view key) {
  if (key == "alt+f11") show_help(name_);
  if (key == "alt+f12") define_rights();
}

void WindowProcedure::show_help(std::string_view topic) const {
  // A topic such as "A:B" is looked up as "A_B", while the last argument keeps it unchanged.
  o_traertf(replace_all(topic, ":", "_"), qyv.aplicacion, "QUOR", topic);
}

void WindowProcedure::define_rights() const {
  const Answer answer = ask({.text = "Define Seguridad en QUOR| para el Procedimiento :| ? " + name_,
                             .caption = concat("QUOR VERSION ", clip(qyv.cnfopcion)),
                             .sign = Sign::exclamation,
                             .buttons = {Answer::yes, Answer::cancel},
                             .preferred = Answer::cancel});
  if (answer != Answer::yes) return;
  // Set again because a procedure called from this window has left its own name here.
  qyv.proceso = name_;
  // The user needs a right to QYV045 itself; without it the answer yes does nothing more here.
  if (o_verifi(qyv.usuario, qyv.aplicacion, "QYV045")) qyv045(rights_list());
}

void WindowProcedure::report(const FileError& error) { active_error_manager().report(error.describe()); }

}  // namespace quor
