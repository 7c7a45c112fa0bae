#pragma once

// The library's one symbol. Gives the export of that name, in any letter case and with or without its signature
// suffix ("QUOR:KILL@F"), or null. An export takes its texts as `const char*` in UTF-8 and its bytes as `uint8_t`.
extern "C" void* quor_export(const char* name);
