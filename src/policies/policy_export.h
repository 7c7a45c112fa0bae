#pragma once

#include "platform/ui/browse.h"

namespace quor {

// Hands every row of the list to the framework's export. It takes a policy's first columns, one for each of
// `widths` (in dialog units), whichever columns the list shows.
void export_policies(const Browse& policies, const std::vector<int>& widths);

}  // namespace quor
