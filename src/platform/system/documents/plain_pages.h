#pragma once

#include "platform/system/documents/printout.h"

namespace quor {

// Lays lines out in a fixed pitch. Each page begins with the printout's title, its number and `headings`.
// Wide lines turn the paper and then shrink the type; what is still too wide goes on in the next line.
void add_plain_pages(Printout& printout, const std::vector<std::string>& lines,
                     const std::vector<std::string>& headings);

}  // namespace quor
