// The declarations that the markers of the generation model stand for.
#pragma once

#include "generator/model.h"
#include "generator/usage.h"

namespace quor {

// The lines that follow a file's structure.
using FileTrailer = SourceLines (*)(std::string_view code);
SourceLines manager_declarations(std::string_view code);

// For each file an Include line or, without an include folder, its whole structure.
SourceLines file_declarations(const Usage& usage, DictionaryCache& dictionary, std::string_view include_folder,
                              FileTrailer trailer);

SourceLines function_declarations(const Usage& usage, std::size_t indent);

// The suite's globals and the framework's, as externals.
SourceLines variable_declarations(DictionaryCache& dictionary);

}  // namespace quor
