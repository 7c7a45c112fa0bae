// Values that the host shares with every library of the suite, once per process.
#pragma once

#include <atomic>

#include "platform/suite/output.h"
#include "platform/system/shared.h"
#include "platform/system/text.h"

namespace quor {

struct Rights {
  bool any() const { return a_adi || a_mod || a_bor || a_veronly; }
  bool only_view() const { return a_veronly && !a_adi && !a_mod && !a_bor; }

  bool a_adi = false;
  bool a_mod = false;
  bool a_bor = false;
  bool a_veronly = false;
};

struct FrameworkValues {
  // Set at sign-in, then only read.
  std::string usuario;
  Text<4> grupo;
  Text<12> aplicacion;
  std::string compania;
  Text<60> cnfopcion;
  std::string pathayuda;  // folder of the help documents, with its closing "\"

  // Every window writes these.
  Shared<Text<25>> proceso;  // the procedure that started last
  Shared<Rights> rights;     // on the procedure that was checked last

  // Every report writes these.
  Shared<OutputSettings> output;          // as the user chose last
  std::atomic<std::int64_t> paginas = 0;  // made since the host started
};
extern FrameworkValues qyv;

namespace vord {

struct Globals {
  // Set at sign-in, then only read.
  Text<30> usuario;
  Text<100> empresa;
  std::string compania;
  std::string ciausr;
  std::string pathdll;

  Text<20> tipoplt;       // the caller of a policy list limits it to one type; the list clears it
  std::int32_t treg = 0;  // a long process's percentage, shown by its window
  Text<250> string;       // a long process's status line; also the table filter handed to TUDE

  std::uint8_t prcimp = 0;  // to TUDE: 0 exports the tables, 1 imports them
  Text<20> pltprimario;     // to TUDE too; this module hands it over blank

  std::vector<Text<255>> qtx;  // lines of source, which the macro expander adds to for whoever calls it
};
extern Globals glo;

}  // namespace vord
}  // namespace quor
