// A long process that rewrites what the workspace holds runs on one host at a time, so that its result is one run's.
// The turn is held by the database connection: a host that ends, or dies, gives it up.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/database/connection.h"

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

// Those of the long processes that other connections hold the turn of now, in the order that the user would read them.
std::vector<std::string> processes_running_elsewhere();

}  // namespace quor
