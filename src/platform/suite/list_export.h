// QYV55's export of a list.
#pragma once

#include "platform/system/documents/text_table.h"

namespace quor {

// Asks for a format and a file, which it proposes as `base_name` and the format's extension; writes it and opens it.
void winexpexcel(const TextTable& table, std::string base_name);

}  // namespace quor
