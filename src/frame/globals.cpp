/*
 * Holds the single definition of each object declared extern in globals.h.
 */
#include "frame/globals.h"

namespace quor {

Globals glo;
Qquery qquery;
Qvrf qvrf;
Qtev qtev;
std::string inputfilename;

}  // namespace quor
