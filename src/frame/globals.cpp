#include "frame/globals.h"

namespace quor {

Globals glo;
std::string inputfilename;

}  // namespace quor
