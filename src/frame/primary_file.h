#pragma once

#include "platform/suite/tables/dictionary.h"

namespace quor {

// The dictionary file that a policy's primary file names. That column keeps five characters, so a longer code is
// known by them: the one file whose code begins so. None when two do.
std::optional<Vrf> primary_file(std::string_view stored);
// Its code, or what is stored when no file has it.
std::string primary_file_code(std::string_view stored);
// Another file that the five characters stored of `code` would name, or that they can't tell from it; or empty.
std::string primary_file_rival(std::string_view code);

}  // namespace quor
