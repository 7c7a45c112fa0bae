/*
 * Defines the two objects through which the suite shares values process-wide.
 */
#include "platform/suite/host_values.h"

namespace quor {

FrameworkValues qyv;
vord::Globals vord::glo;

}  // namespace quor
