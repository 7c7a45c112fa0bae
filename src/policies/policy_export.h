#pragma once

#include "policies/type_looks.h"

namespace quor {

// Hands every row of the list to the framework's export, with the columns that the list shows.
void export_policies(const Browse& policies, const ShownColumns& shown);

}  // namespace quor
