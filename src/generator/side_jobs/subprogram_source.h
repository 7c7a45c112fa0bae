// The source lines of a function sub-program: a policy's instruction text with its macros expanded.
#pragma once

#include "generator/dictionary_cache.h"
#include "generator/model.h"
#include "platform/suite/tables/policies.h"

namespace quor {

// A line that is wider than a source line goes on in the next, after its last blank that fits.
SourceLines wrapped_lines(std::string_view text);

// The macros know the files and functions that the fields name, and every file that the text uses, even further
// down. Throws NotGenerated.
SourceLines subprogram_source(std::string_view instruction, const std::vector<Plx>& fields, const Model& user_model,
                              DictionaryCache& dictionary);

}  // namespace quor
