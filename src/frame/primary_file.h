#pragma once

#include "platform/suite/tables/dictionary.h"

namespace quor {

// The dictionary file that a policy's primary file names. That column keeps five characters, so a longer code is
// known by them: the first file, in key order, whose code begins so.
std::optional<Vrf> primary_file(std::string_view stored);
// Its code, or what is stored when no file has it.
std::string primary_file_code(std::string_view stored);

}  // namespace quor
