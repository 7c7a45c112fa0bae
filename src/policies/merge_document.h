#pragma once

#include "platform/suite/msword.h"
#include "platform/suite/tables/policies.h"

namespace quor {

// Shows a policy's Word document, made if it is missing, with the merge fields that the user may place in it.
void show_merge_document(MsWord& word, const Plt& policy);

}  // namespace quor
