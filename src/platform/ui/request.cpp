/*
 * Defines each thread's own request and response, both none at first.
 */
#include "platform/ui/request.h"

namespace quor {

thread_local constinit Request globalrequest = Request::none;
thread_local constinit Response globalresponse = Response::none;

}  // namespace quor
