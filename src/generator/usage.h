#pragma once

#include <map>
#include <set>

#include "generator/dictionary_cache.h"
#include "generator/scans.h"

namespace quor {

struct UsedFile {
  std::string lblfil;   // the code as it was written
  bool relfil = false;  // a policy field names it, so %CallFileUsed% dispatches to it
  bool dfnfnc = false;  // the code calls its "Relacion" routine
  bool mdlbsc = false;  // %DefFileUsed% has copied that routine
};

// A function that a policy field names.
struct FieldFunction {
  std::string lblfnc;  // names its "Defn" and "Call" sections
  std::string dsccmp;  // the field
};

// What one program uses, gathered while it is generated. Every key is in upper case.
struct Usage {
  // Each of these ignores a name that the dictionary doesn't know. True when the file is new to `tfu`.
  bool use_file(FileReference file, DictionaryCache& dictionary);
  void declare_file(FileReference file, DictionaryCache& dictionary);
  void declare_functions_in(const ScannedLine& line, DictionaryCache& dictionary);

  std::map<std::string, UsedFile> tfu;                  // the files that the file macros go through
  std::map<std::string, FieldFunction> tfn;             // the functions that the function macros go through
  std::set<std::string> qbr;                            // the files to declare
  std::map<std::string, std::string, std::less<>> qfr;  // the functions to declare, with their prototypes

 private:
  // The names that declare_file has looked up already, as written: the same few come back on most lines.
  std::set<std::string, std::less<>> looked_up_;
};

}  // namespace quor
