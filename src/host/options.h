#pragma once

#include <span>
#include <stdexcept>
#include <string>

namespace quor {

// Ends the host with one line on the standard error, and status 2.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string dir = ".";
  std::string db = "quor.db";
  std::string script;
  bool widgets = false;
  bool help = false;
  std::string procedure;
};

inline constexpr const char* usage = "uso: quor-host [--dir DIR] [--db URL] [--script FILE [--widgets]] [PROCEDURE]";

// Throws HostError.
Options parse_options(std::span<const char* const> arguments);

// The start of an argument that is out of place. The rest may hold a password.
std::string_view quotable(std::string_view argument);

}  // namespace quor
