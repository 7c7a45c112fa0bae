#include "frame/process_turn.h"

#include <chrono>
#include <set>
#include <thread>

#include "platform/database/database.h"
#include "platform/system/text.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

thread_local std::set<std::uint32_t> held_here;

// The processes that hold their turn for a while, and may keep others waiting. A generation of one program holds that
// of the policies too.
constexpr std::string_view long_processes[] = {
    "Generación de Archivos",       "Generación de Funciones",
    "Generación de políticas",      "Generación de Variables/Procedimientos",
    "Generacion de Procedimientos", "Generar Includes",
    "Reconstruir Modelos",          "Conversion de Documentos",
    "Importacion de PalabraClave",  "Importacion de Conector",
};

std::uint32_t key_of(std::string_view process) {
  std::uint32_t hash = 2166136261U;
  for (const char letter : process) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619U;
  return hash;
}

// A server frees the turn of a host that died only once it notices, a moment later: a run that starts just then waits
// that long before it is refused.
bool takes_within_a_moment(std::uint32_t key, Connection::Holding holding) {
  using namespace std::chrono_literals;
  const auto until = std::chrono::steady_clock::now() + 1s;
  while (!database().try_lock(key, holding)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

}  // namespace

ProcessTurn::~ProcessTurn() {
  if (!key_) return;
  held_here.erase(*key_);
  try {
    database().unlock(*key_, holding_);
  } catch (const DatabaseError&) {
    // A connection that is gone holds nothing.
  }
}

std::optional<ProcessTurn> take_turn(std::string_view process, Connection::Holding holding) {
  const std::uint32_t key = key_of(process);
  if (held_here.contains(key)) return ProcessTurn(std::nullopt, holding);
  if (!takes_within_a_moment(key, holding)) {
    message(concat("«", process, "» ya está en curso en otra sesión|Inténtelo cuando termine"), "Proceso en curso",
            Sign::exclamation);
    return std::nullopt;
  }
  held_here.insert(key);
  return ProcessTurn(key, holding);
}

std::vector<std::string> processes_running_elsewhere() {
  std::vector<std::string> running;
  for (const std::string_view process : long_processes) {
    if (database().held_elsewhere(key_of(process))) running.emplace_back(process);
  }
  return running;
}

}  // namespace quor
