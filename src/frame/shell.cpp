/*
 * Opens a file through the shell and shows a message when the result is one of the known failure
 * codes. A result outside the table passes in silence.
 */
#include "frame/shell.h"

#include "platform/system/text.h"
#include "platform/ui/dialogs.h"

namespace quor {
namespace {

// The codes must stay distinct: the loop in o_ejecuta() doesn't stop at a match, so a repeated one
// would show two messages.
constexpr std::pair<int, std::string_view> failures[] = {
    {0, "Out of memory or file is corrupt when running program"},
    {2, "File not found"},
    {3, "Path not found"},
    {5, "Sharing violation"},
    {6, "Data segment error"},
    {8, "Not enough memory to run program"},
    {10, "Incorrect Windows version"},
    {11, "Invalid program file.  Non Windows or corrupt .exe file"},
    {12, "Not a Windows program"},
    {13, "MS-DOS 4.0 program"},
    {14, "Unknown program type"},
    {15, "Can not run a real mode program"},
    {16, "This program is already running and can only have one instance running"},
    {19, "This is a compressed program file"},
    {20, "One or more run time libraries are missing or corrupt"},
    {21, "This program requires 32bit extension for Windows"},
    {31, "No program associated with this file"},
};

}  // namespace

void o_ejecuta(std::string_view file) {
  const int result = shell_execute(clip(file));
  for (const auto& [code, text] : failures) {
    // The file's name goes on a second line, without its trailing blanks.
    if (code == result) message(concat(text, crlf, clip(file)));
  }
}

}  // namespace quor
