// Pages as placeable Windows metafiles (.wmf).
#pragma once

#include <optional>
#include <string_view>

#include "platform/system/documents/page.h"

namespace quor {

std::string to_metafile(const Page& page);

// Reads what to_metafile() wrote. Nothing when the bytes are cut short, or are something else.
std::optional<Page> from_metafile(std::string_view bytes);

}  // namespace quor
