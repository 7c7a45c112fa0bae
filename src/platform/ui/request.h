// How a procedure is told what to do, and how it answers. Each thread has its own pair.
#pragma once

#include <cstdint>

namespace quor {

enum class Request : std::uint8_t { none = 0, insert = 1, change = 2, remove = 3, select = 4, view = 6 };
enum class Response : std::uint8_t { none = 0, completed = 1, cancelled = 2 };

extern thread_local constinit Request globalrequest;
extern thread_local constinit Response globalresponse;

// Calls a procedure with a request. True when it answers completed.
template <class Procedure>
bool call_with(Request request, const Procedure& procedure) {
  globalrequest = request;
  procedure();
  globalrequest = Request::none;  // a procedure without a window doesn't take it
  return globalresponse == Response::completed;
}

}  // namespace quor
