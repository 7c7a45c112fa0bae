// The print preview, from which the user prints.
#pragma once

#include "platform/system/documents/printout.h"
#include "platform/ui/managers.h"

namespace quor {

// With no pages it only says so. The zoom is remembered through `ini`, when there is one.
void preview(const Printout& printout, const PrinterSettings& printer = {}, const IniManager* ini = nullptr);

// Previews plain lines in a fixed pitch, with `headings` above those of every page. Throws FileError.
void preview_lines(const std::string& title, const std::vector<std::string>& lines,
                   const std::vector<std::string>& headings = {});

}  // namespace quor
