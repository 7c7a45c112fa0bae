// The rows of WRK as their generators see them. Nothing here ever deletes a manual row.
#pragma once

#include <map>

#include "platform/suite/tables/inventory.h"
#include "platform/system/calendar.h"

namespace quor {

// What begins the keys of a type's rows. Empty for a type that nobody generates.
std::string_view key_code(std::string_view type);

bool existen_generadas(std::string_view type);

// The process, as the user knows it, of every generator of work variables but the conversion of documents.
inline constexpr std::string_view work_variable_generation = "Generación de Variables/Procedimientos";

// What a run does with the generated rows that its type already has.
enum class Earlier : std::uint8_t {
  none,      // there are none
  deleted,   // all of them go
  replaced,  // only those of the items that the run finds again
};

// One run's changes to WRK, as one replacement: unless it adds a row and is committed, the earlier rows are still
// there. Ask the user before making one. The steps move the progress bar, and throw DatabaseError.
class WorkVariableWriter {
 public:
  // Is shown each row that a step deletes or adds, for a status line or a trace.
  using Watcher = std::function<void(const Wrk&)>;
  // What makes two rows the same item.
  enum class Match : std::uint8_t { name, name_and_attribute };

  // Deletes every generated row of the type.
  void borra_generadas(std::string_view type, const Watcher& watch = {});
  // Deletes the generated rows of the type that are the same item as one of `items`.
  void boorar_existe(std::string_view type, std::span<const Wrk> items, Match match, const Watcher& watch = {});
  // Adds rows of one type under new keys: the type's code, the day, and the next free hundredth of a second.
  // A row that the database refuses is logged and left out; if the run has deleted anything, it ends there instead.
  void graba_wrk(std::vector<Wrk> rows, const Watcher& watch = {});

  // False, and WRK is as it was, when the run added no row.
  [[nodiscard]] bool commit() { return replacement_.commit(); }

 private:
  std::string next_key(std::string_view code);
  bool add_together(std::span<Wrk> rows);
  void add_alone(Wrk& row);

  Replacement replacement_;
  std::map<std::string_view, Moment> next_moment_;  // by key code
  bool has_deleted_ = false;
};

}  // namespace quor
