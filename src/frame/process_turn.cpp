#include "frame/process_turn.h"

#include <set>

#include "platform/database/database.h"
#include "platform/system/text.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

thread_local std::set<std::uint32_t> held_here;

std::uint32_t key_of(std::string_view process) {
  std::uint32_t hash = 2166136261U;
  for (const char letter : process) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619U;
  return hash;
}

}  // namespace

ProcessTurn::~ProcessTurn() {
  if (!key_) return;
  held_here.erase(*key_);
  try {
    database().unlock(*key_);
  } catch (const DatabaseError&) {
    // A connection that is gone holds nothing.
  }
}

std::optional<ProcessTurn> take_turn(std::string_view process) {
  const std::uint32_t key = key_of(process);
  if (held_here.contains(key)) return ProcessTurn(std::nullopt);
  if (!database().try_lock(key)) {
    message(concat("«", process, "» ya está en curso en otra sesión|Inténtelo cuando termine"), "Proceso en curso",
            Sign::exclamation);
    return std::nullopt;
  }
  held_here.insert(key);
  return ProcessTurn(key);
}

}  // namespace quor
