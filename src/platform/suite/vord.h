// VORD, the suite's data library: its tables are in tables/, its globals in host_values.h.
#pragma once

#include <cstdint>
#include <functional>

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

// How far a long task of the sign-in got.
using Progress = std::function<void(std::int64_t done, std::int64_t total)>;
using LongTask = std::function<void(const Progress& progress)>;
// Runs a long task before the user, who is told `text` while it runs.
using ShowTask = std::function<void(std::string_view text, const LongTask& task)>;

// Opens the database, makes the tables that it lacks, and sets the host values for the connection's own user.
// Whoever creates the database holds every right in it. What is done only once for a database, and takes long on a
// large one, runs through `show`. Throws DatabaseError.
void sign_in(Connector connector, const Installation& installation, const ShowTask& show = {});

}  // namespace quor::vord
