// A long process that rewrites what the workspace holds runs on one host at a time, so that its result is one run's.
// The turn is held by the database connection: a host that ends, or dies, gives it up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/database/connection.h"
#include "platform/database/view.h"

namespace quor {

class ProcessTurn {
 public:
  ProcessTurn(ProcessTurn&& other) noexcept : key_(std::exchange(other.key_, std::nullopt)), holding_(other.holding_) {}
  ProcessTurn& operator=(ProcessTurn&&) = delete;
  ~ProcessTurn();

 private:
  using Holding = Connection::Holding;
  friend std::optional<ProcessTurn> take_turn(std::string_view process, Holding holding);
  ProcessTurn(std::optional<std::uint32_t> key, Holding holding) : key_(key), holding_(holding) {}

  std::optional<std::uint32_t> key_;  // none when an outer run of the same process holds the turn
  Holding holding_;
};

// The turn of the process that the user knows by `process`. While another run holds it beyond a moment's wait, the
// user is told so, and there is none. Runs that share a turn go on together, and keep out one that would hold it alone.
std::optional<ProcessTurn> take_turn(std::string_view process,
                                     Connection::Holding holding = Connection::Holding::alone);

// A run of a process over some codes, from the first to the last in their order, claims them where every host sees it,
// and holds one turn of its own for as long as it runs, whatever the number of codes. A run that comes later to one of
// them is refused it; a claim whose host died counts for nothing.
class ClaimedRange {
 public:
  ClaimedRange(ClaimedRange&& other) noexcept
      : process_(std::move(other.process_)),
        key_(std::exchange(other.key_, std::nullopt)),
        earlier_(std::move(other.earlier_)) {}
  ClaimedRange& operator=(ClaimedRange&&) = delete;
  ~ClaimedRange();

  // False, and the user is told, when a run that claimed `code` first still goes on.
  bool may_take(std::string_view code) const;

 private:
  friend ClaimedRange claim_range(std::string_view process, std::string_view first, std::string_view last);
  struct Earlier {
    std::uint32_t key;
    SortedRange codes;
  };

  ClaimedRange(std::string process, std::uint32_t key) : process_(std::move(process)), key_(key) {}

  std::string process_;
  std::optional<std::uint32_t> key_;
  std::vector<Earlier> earlier_;  // the runs that went on and claimed some of the same codes before
};

// The claim of `process` (as the user knows it, followed by each code) on the codes from `first` to `last`.
ClaimedRange claim_range(std::string_view process, std::string_view first, std::string_view last);

// Those of the long processes that other connections hold the turn of now, in the order that the user would read them.
std::vector<std::string> processes_running_elsewhere();

}  // namespace quor
