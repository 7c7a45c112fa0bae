// VORD, the suite's data library: its tables are in tables/, its globals in host_values.h.
#pragma once

#include "platform/suite/host_values.h"
#include "platform/suite/library.h"

namespace quor::vord {

extern Library library;

// Where the process log RRU is kept.
inline constexpr std::string_view rru_file = "RRU.TXT";

const std::vector<const Schema*>& tables();

struct Installation {
  std::string aplicacion;
  std::string compania;
  std::string empresa;
  std::string version;
};

// Opens the database, makes the tables that it lacks, and sets the host values for the connection's own user.
// Whoever creates the database holds every right in it. Throws DatabaseError.
void sign_in(Connector connector, const Installation& installation);

}  // namespace quor::vord
