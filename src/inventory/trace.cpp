/*
 * Gives a Trace the debug level that a system variable holds.
 */
#include "inventory/trace.h"

#include "platform/suite/wopa.h"

namespace quor {

Trace Trace::set_by(std::string_view variable) {
  Trace trace;
  store(trace.level, leervsv(variable, "Visualizar generacion de Variables", "Numerica", "0"));
  return trace;
}

}  // namespace quor
