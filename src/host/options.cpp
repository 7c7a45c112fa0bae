/*
 * Reads the command line into Options and refuses what doesn't fit with a HostError. Tables tie
 * each option's word to the member it fills, and a word that is no option is the procedure, of
 * which there can be one.
 */
#include "host/options.h"

#include <map>

#include "platform/database/postgresql_driver.h"
#include "platform/system/text.h"

namespace quor {

std::string_view quotable(std::string_view argument) { return argument.substr(0, argument.find_first_of("=/")); }

Options parse_options(std::span<const char* const> arguments) {
  Options options;
  const std::map<std::string_view, std::string*> valued = {
      {"--dir", &options.dir}, {"--db", &options.db}, {"--script", &options.script}};
  const std::map<std::string_view, bool*> flags = {{"--widgets", &options.widgets}, {"--help", &options.help}};

  for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
    const std::string_view word = *argument;
    if (valued.contains(word)) {
      // The next word is the value whatever it looks like, so "--dir --help" names a folder
      // "--help". A repeated option keeps its last value.
      ++argument;
      if (argument == arguments.end() || blank(*argument)) throw HostError(concat("falta el valor de ", word));
      *valued.at(word) = *argument;
    } else if (flags.contains(word)) {
      *flags.at(word) = true;
    } else if (word.starts_with('-') || !options.procedure.empty()) {
      throw HostError(concat("sobra ", quotable(word), "; ", usage));
    } else {
      options.procedure = word;
    }
  }
  // Checked after the loop, so that the options may come in any order.
  if (options.widgets && options.script.empty()) throw HostError("--widgets solo va con --script");
  // Every account can list the command lines of all processes.
  if (names_password(options.db)) {
    throw HostError("la contraseña no va en --db, donde otras cuentas la leen: póngala en PGPASSWORD o en ~/.pgpass");
  }
  return options;
}

}  // namespace quor
