// Word and RTF documents, and their conversion to text. A folder is named without its closing "\".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quor {

bool is_document(std::string_view name);

// With no blank, point or Spanish accent before the extension.
std::string normalised_name(std::string_view name);

// The text file that the converter writes beside the document.
std::string text_name_of(std::string_view document);

// Runs the converter. Gives the name of the text file that it wrote beside the document; the process log tells why
// there is none.
std::optional<std::string> convertir_documento(std::string_view folder, std::string_view name);

}  // namespace quor
