// quor-host stands in for the suite's host: it signs in, loads the module, and offers its entries or plays a script.

#include <filesystem>
#include <iostream>

#include "desktop/desktop.h"
#include "host/long_task.h"
#include "host/menu.h"
#include "host/options.h"
#include "platform/suite/vord.h"
#include "platform/system/files.h"
#include "platform/system/temporary_file.h"

namespace quor {
namespace {

constexpr int script_failed = 1;
constexpr int could_not_start = 2;

int complain(std::string_view reason, int status) {
  std::cerr << "quor-host: " << reason << '\n';
  return status;
}

[[noreturn]] void give_up_on_display() {
  std::_Exit(complain("no hay pantalla en la que abrir ventanas; sin ella use --script", could_not_start));
}

// Why the workspace couldn't be entered, while it is being shown.
std::string start_failure;

[[noreturn]] void give_up_on_display_at_start() {
  if (start_failure.empty()) give_up_on_display();
  std::_Exit(complain(start_failure, could_not_start));
}

Script read_script(const std::string& file) {
  const auto lines = read_lines(file);
  if (!lines) throw HostError("no se pudo leer el guion " + file);
  return Script(*lines);
}

void enter_workspace(const Options& options, const vord::ShowTask& show) {
  std::error_code error;
  std::filesystem::current_path(options.dir, error);
  if (error) throw HostError("no se pudo entrar en la carpeta " + options.dir);
  remove_workspace_leftovers();
  try {
    vord::sign_in(connector_for(options.db),
                  {.aplicacion = "NOMINA", .compania = "01", .empresa = "Mi Empresa", .version = "1.0"}, show);
  } catch (const DatabaseError& refusal) {
    throw HostError("no se pudo abrir la base de datos: " + refusal.driver_message());
  }
}

void play(const Options& options, FindExport exports) {
  Script script = read_script(options.script);  // its name is relative to where the host was started
  const auto call = [exports](std::string_view name, const std::vector<std::string>& arguments) {
    return call_export(exports, name, arguments);
  };
  std::optional<Desktop> desktop;
  if (options.widgets) desktop.emplace(give_up_on_display);
  const auto player = desktop ? desktop->make_player(std::move(script), call, std::cout)
                              : Desktop::make_plain_player(std::move(script), call, std::cout);
  use_screen(player.get());
  enter_workspace(options, show_long_task);
  player->play(options.procedure);
}

// The user's screen, made once there is something to show on it.
class UserScreen {
 public:
  void open() {
    if (screen_) return;
    desktop_.emplace(give_up_on_display_at_start);
    screen_ = desktop_->make_screen();
    use_screen(screen_.get());
  }

  // Where there is no display the task runs unseen, and the host then gives up.
  void show(std::string_view text, const vord::LongTask& task) {
    if (!Desktop::has_display()) return task([](std::int64_t, std::int64_t) {});
    open();
    show_long_task(text, task);
  }

 private:
  std::optional<Desktop> desktop_;  // outlives its screen
  std::unique_ptr<Screen> screen_;
};

void serve_user(const Options& options, FindExport exports) {
  UserScreen user_screen;
  try {
    enter_workspace(options, [&](std::string_view text, const vord::LongTask& task) { user_screen.show(text, task); });
  } catch (const std::exception& failure) {
    // A user who started the program from his desktop sees no standard error.
    if (Desktop::has_display()) {
      start_failure = failure.what();
      user_screen.open();
      message(concat("QUOR no pudo empezar|", start_failure), "QUOR", Sign::hand);
      use_screen(nullptr);
    }
    throw;
  }
  if (!Desktop::has_display()) give_up_on_display();
  user_screen.open();
  if (options.procedure.empty()) return show_menu(exports);
  call_export(exports, options.procedure);
}

int run(const Options& options) {
  if (options.help) {
    std::cout << usage << '\n';
    return 0;
  }
  const Module quor;
  if (!options.procedure.empty() && quor.exports()(options.procedure.c_str()) == nullptr) {
    throw HostError(concat("no existe el procedimiento ", quotable(options.procedure)));
  }
  try {
    (options.script.empty() ? serve_user : play)(options, quor.exports());
  } catch (const ScriptFailure& failure) {
    return complain(concat(options.script, ':', failure.line, ": ", failure.reason), script_failed);
  } catch (const EndProgram&) {
    return 0;  // the user's own choice
  }
  return 0;
}

}  // namespace
}  // namespace quor

int main(int count, char** arguments) {
  try {
    const quor::Options options = quor::parse_options({arguments + 1, arguments + count});
    return quor::run(options);
  } catch (const std::exception& error) {
    return quor::complain(error.what(), quor::could_not_start);
  }
}
