#include "frame/process_turn.h"

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "platform/database/database.h"
#include "platform/suite/tables/policies.h"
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

void tell_running(std::string_view process) {
  message(concat("«", process, "» ya está en curso en otra sesión|Inténtelo cuando termine"), "Proceso en curso",
          Sign::exclamation);
}

// A turn of a number that no run holds, for the claim of one run.
std::uint32_t run_key() {
  std::random_device random;
  for (;;) {
    const std::uint32_t key = random();
    if (!held_here.contains(key) && database().try_lock(key, Connection::Holding::alone)) return key;
  }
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
    tell_running(process);
    return std::nullopt;
  }
  held_here.insert(key);
  return ProcessTurn(key, holding);
}

// The claims of hosts that died are cleared, and those that go on and meet this one kept in mind, in one transaction,
// so that of two runs that start together one comes first.
ClaimedRange claim_range(std::string_view process, std::string_view first, std::string_view last) {
  const std::uint32_t key = run_key();
  const SortedRange codes(first, last);
  ClaimedRange claim(std::string(process), key);
  std::vector<std::int64_t> dead;
  Transaction transaction;
  for (const Pltgen& other : Pltgen::table.select("SELECT * FROM PLTGEN")) {
    const auto other_key = static_cast<std::uint32_t>(other.sesion);
    if (held_here.contains(other_key)) continue;
    if (!database().held_elsewhere(other_key)) {
      dead.push_back(other.sesion);
    } else if (const SortedRange theirs(clip(other.primera), clip(other.ultima)); theirs.meets(codes)) {
      claim.earlier_.push_back({other_key, theirs});
    }
  }
  Pltgen::table.add({.sesion = key, .primera = first, .ultima = last});
  transaction.commit();
  held_here.insert(key);
  // A dead host's claim is nobody's: clearing it takes no part in the order of the runs.
  for (const std::int64_t session : dead) run_sql("DELETE FROM PLTGEN WHERE SESION = ?", {session});
  return claim;
}

ClaimedRange::~ClaimedRange() {
  if (!key_) return;
  held_here.erase(*key_);
  try {
    run_sql("DELETE FROM PLTGEN WHERE SESION = ?", {static_cast<std::int64_t>(*key_)});
    database().unlock(*key_, Connection::Holding::alone);
  } catch (const DatabaseError&) {
    // A connection that is gone holds nothing, and the next run clears its claim.
  }
}

// The codes are those that the list of policies shows between the ends of the range, as the run chose them.
bool ClaimedRange::may_take(std::string_view code) const {
  for (const Earlier& other : earlier_) {
    if (other.codes.holds(code) && database().held_elsewhere(other.key)) {
      tell_running(concat(process_, code));
      return false;
    }
  }
  return true;
}

std::vector<std::string> processes_running_elsewhere() {
  std::vector<std::string> running;
  for (const std::string_view process : long_processes) {
    if (database().held_elsewhere(key_of(process))) running.emplace_back(process);
  }
  return running;
}

}  // namespace quor
