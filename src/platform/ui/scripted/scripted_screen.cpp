/*
 * Plays a script against the program and prints a transcript. The calls nest: play calls a
 * procedure, whose windows ask for events, and next_event reads on in the same script from inside
 * that call. Host actions run at once, while the others become gestures whose events wait in a
 * queue, marked with their window. Boxes take their reply straight from the script. All of this
 * shares one script position, so the order in which the program asks decides who gets an action.
 */
#include "platform/ui/scripted/scripted_screen.h"

#include <array>
#include <map>
#include <ostream>

#include "platform/ui/request.h"
#include "platform/ui/scripted/script_gestures.h"
#include "platform/ui/scripted/window_text.h"

namespace quor {
namespace {

// The arguments are trimmed and put in lower case before the lookup, so the keys of `words` must
// be in lower case too.
template <class T>
T meaning_of(const Action& action, const std::map<std::string, T>& words) {
  const auto found = words.find(lower(trim(action.arguments)));
  if (found == words.end()) action.fail(concat("aquí no cabe «", action.verb, ' ', action.arguments, "»"));
  return found->second;
}

Request request_of(const Action& action) {
  using enum Request;
  return meaning_of<Request>(
      action, {{"insert", insert}, {"change", change}, {"delete", remove}, {"select", select}, {"view", view}});
}

// Indexed by the number of the Response, so the words must keep the order of its enumerators. A
// number past the third makes at() throw.
const char* word_for(Response response) {
  constexpr std::array words = {"none", "completed", "cancelled"};
  return words.at(static_cast<std::size_t>(response));
}

}  // namespace

ScriptedScreen::ScriptedScreen(Script script, Caller caller, std::ostream& transcript)
    : script_(std::move(script)), caller_(std::move(caller)), transcript_(transcript) {}

void ScriptedScreen::play(const std::string& procedure) {
  if (!procedure.empty()) call({.arguments = procedure});
  while (script_.peek() != nullptr) {
    // At this level no window or box is waiting, so an action that needs one can't be carried out.
    if (!take_host_action()) script_.fail(concat("no hay ventana ni pregunta para «", script_.peek()->verb, "»"));
  }
}

void ScriptedScreen::print(std::string_view line) { transcript_ << line << '\n' << std::flush; }

// The actions that need no window.
bool ScriptedScreen::take_host_action() {
  const std::string& verb = script_.peek()->verb;
  if (verb == "request") {
    // Holds for one call: call() takes it and puts none in its place.
    next_request_ = request_of(script_.take());
  } else if (verb == "call") {
    // Taken before it runs, because the windows that it opens read on from the next action. Left
    // in place, the same call would start again inside itself.
    call(script_.take());
  } else {
    return take_aside();
  }
  return true;
}

// The actions that may also stand between a question and its answer.
bool ScriptedScreen::take_aside() {
  const Action& action = *script_.peek();
  if (action.verb == "show") {
    show(action);
  } else if (action.verb == "sql") {
    run_statement(action);
  } else if (action.verb == "shot") {
    if (!save_picture(action.arguments))
      action.fail("no se pudo guardar la imagen (hacen falta --widgets y una ventana)");
  } else {
    // The action stays in the script, for the caller to deal with.
    return false;
  }
  script_.take();
  return true;
}

void ScriptedScreen::call(const Action& action) {
  globalrequest = std::exchange(next_request_, Request::none);
  // Cleared so that the return line can't show the response to an earlier call.
  globalresponse = Response::none;
  // A text that comes back is the reason why the call failed. "call Name a|b" calls Name with the
  // arguments "a" and "b".
  if (const auto reason = caller_(action.first(), split(action.rest(), "|"))) action.fail(*reason);
  print(concat("return ", action.first(), ' ', word_for(globalresponse)));
}

void ScriptedScreen::show(const Action& action) {
  if (windows_.empty()) action.fail("no hay ventana que mostrar");
  // The last window opened is the one described.
  for (const std::string& line : describe(*windows_.back())) print(line);
  if (!clipboard_.empty()) print("  clipboard " + on_one_line(clipboard_));
}

void ScriptedScreen::run_statement(const Action& action) {
  try {
    for (const Values& row : run_sql(action.arguments).rows) {
      std::vector<std::string> cells;
      for (const Value& value : row) cells.push_back(on_one_line(value.text()));
      print(join(cells, "\t"));
    }
  } catch (const DatabaseError& error) {
    // Turns a database error into a failure of this script line, which unwinds to the host.
    action.fail(error.sentence());
  }
}

void ScriptedScreen::open(Window& window) {
  windows_.push_back(&window);
  print("window " + window.title);
}

void ScriptedScreen::close(Window& window) noexcept {
  std::erase(windows_, &window);
  // Events still waiting for the window go with it. A later window could get the same address and
  // would then receive them.
  std::erase_if(pending_, [&](const auto& waiting) { return waiting.first == &window; });
}

Event ScriptedScreen::next_event(Window& window) {
  for (;;) {
    // Events already caused come first, and only those of the window that asks; the rest keep
    // their place in the queue.
    const auto waiting = std::ranges::find(pending_, &window, &std::pair<Window*, Event>::first);
    if (waiting != pending_.end()) {
      Event event = std::move(waiting->second);
      pending_.erase(waiting);
      return event;
    }
    // While the window has a timer set, it gets timer events and the script doesn't advance here.
    if (window.timer) return {Event::Type::timer};
    // With the script used up, a window that asks for an event gets its close box.
    if (script_.peek() == nullptr) return {Event::Type::closed};
    // A host action may have run a whole procedure, with windows of its own, so everything above
    // is looked at again.
    if (take_host_action()) continue;

    const Gesture gesture = next_gesture(window, *script_.peek(), rows_searched_);
    // A step on the way leaves the action in place, and the next pass works out what follows it.
    // After pressing a tab, for example, the same "type" line is read again.
    if (gesture.ends_action) script_.take();
    // perform may give several events, or none, in which case the loop reads on.
    for (Event& event : perform(window, gesture.event)) pending_.emplace_back(&window, std::move(event));
  }
}

// A process can only be cancelled in mid-course by naming its window's cancel button next.
bool ScriptedScreen::interrupted(Window& window) {
  const Action* const action = script_.peek();
  const Control* const cancel = window.find(Role::cancel);
  // Only the button's name counts here, not its caption. Any other action stays in the script for
  // the next event.
  const bool pressed = action != nullptr && cancel != nullptr && cancel->usable() && action->verb == "press" &&
                       same_name(action->arguments, cancel->name);
  if (pressed) script_.take();
  return pressed;
}

const Action& ScriptedScreen::take_reply(std::string_view verb, std::string_view box) {
  // Runs the asides before the reply and stops at the first action that isn't one, which must then
  // have the wanted verb.
  while (script_.peek() != nullptr && take_aside()) {
  }
  if (script_.peek() == nullptr || script_.peek()->verb != verb) script_.fail(concat("falta «", verb, "» para: ", box));
  // The reference stays good after the step forward, since the script's actions don't change once
  // it is built.
  return script_.take();
}

Answer ScriptedScreen::ask(const Message& question) {
  const std::string text = on_one_line(question.text);
  print(concat("message ", question.caption, ": ", text));
  // A box with one button leaves no choice, so it is answered without using up an action.
  if (question.buttons.size() == 1) return question.buttons.front();

  using enum Answer;
  std::map<std::string, Answer> offered = {{"ok", ok}, {"yes", yes}, {"no", no}, {"cancel", cancel}};
  // Only the buttons of this box remain, so "answer cancel" fails on a box that offers just yes
  // and no.
  std::erase_if(offered, [&](const auto& word) { return std::ranges::count(question.buttons, word.second) == 0; });
  return meaning_of(take_reply("answer", text), offered);
}

bool ScriptedScreen::goes_on_after(std::string_view text) {
  print("stop " + on_one_line(text));
  return meaning_of<bool>(take_reply("answer", on_one_line(text)), {{"continue", true}, {"end", false}});
}

std::vector<std::string> ScriptedScreen::choose_files(const FileDialog& dialog) {
  return split(take_reply("choose", dialog.title).arguments, "|");
}

std::optional<std::string> ScriptedScreen::popup(const std::vector<MenuItem>& items) {
  std::vector<std::string> texts;
  for (const MenuItem& item : items) texts.push_back(item.text);
  const Action& action = take_reply("choose", join(texts, "|"));
  // A bare "choose" backs out of the menu.
  if (blank(action.arguments)) return std::nullopt;
  std::map<std::string, std::string> offered;
  // Found in any letter case, but returned as the menu has it. Of items that differ only in case
  // or outer blanks, emplace keeps the first.
  for (const std::string& item : texts) offered.emplace(lower(trim(item)), item);
  return meaning_of(action, offered);
}

int ScriptedScreen::open_document(std::string_view file) {
  // Opens nothing: the transcript line stands for it, and the program is told that it worked.
  print(concat("shell ", file));
  return shell_result::opened;
}

bool ScriptedScreen::print_pages(const Printout& printout, const PrinterSettings& printer) {
  // With an output file the line names it and leaves out the copies.
  print(concat("print pages ", printout.pages(),
               printer.file.empty() ? concat(" copies ", printer.copies) : " to " + printer.file));
  return true;
}

bool ScriptedScreen::mail(std::string_view /*subject*/, const std::vector<std::string>& attachments) {
  // Goes through the virtual open_document, so an override of that changes this as well. By
  // default each attachment gives a "shell" line.
  for (const std::string& file : attachments) open_document(file);
  return true;
}

}  // namespace quor
