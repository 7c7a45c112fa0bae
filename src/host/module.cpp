/*
 * Loads libquor.so and calls its exports by name with arguments given as texts. A table of
 * signatures tells how many parameters an export has and how to convert each text before the call.
 * Module brackets the library's life: QUOR:INIT follows loading, and QUOR:KILL comes before
 * unloading.
 */
#include "host/module.h"

#include <dlfcn.h>

#include <filesystem>

#include "host/options.h"
#include "platform/system/text.h"
#include "platform/system/trust.h"
#include "platform/ui/managers.h"

namespace quor {
namespace {

using Arguments = std::vector<std::string>;

// A text parameter points into the argument itself, so the vector must last through the call.
// Other pointers can't be given as text and are passed as null.
template <class Parameter>
Parameter converted(const std::string& argument) {
  if constexpr (std::same_as<Parameter, const char*>)
    return argument.c_str();
  else if constexpr (std::is_pointer_v<Parameter>)
    return nullptr;
  else
    return static_cast<Parameter>(to_integer(argument));
}

struct Signature {
  std::string_view name;
  std::size_t parameters;
  void (*call)(void* address, const Arguments& arguments);
};

// The lambda captures nothing, so it fits the plain function pointer in Signature. It reads one
// argument for each parameter without checking the vector's size; call_export sees to that first.
// The types must match the export's real ones, since the cast hides a mismatch from the compiler.
template <class... Parameters>
constexpr Signature takes(std::string_view name) {
  return {name, sizeof...(Parameters), [](void* address, [[maybe_unused]] const Arguments& arguments) {
            [&]<std::size_t... at>(std::index_sequence<at...>) {
              reinterpret_cast<void (*)(Parameters...)>(address)(converted<Parameters>(arguments[at])...);
            }(std::index_sequence_for<Parameters...>{});
          }};
}

using Chars = const char*;
using Byte = std::uint8_t;

// Every other export takes no parameters.
constexpr Signature signatures[] = {
    takes<const ErrorManager*, const IniManager*>("QUOR:INIT"),
    takes<Chars, Chars>("ANALIZARMACRO"),
    takes<Chars, Chars, Chars, Byte, Byte, Byte>("Quor:GenAPR"),
    takes<Chars>("Quor:SlcQVRF"),
    takes<Chars>("Quor:winSlcQVRF"),
    takes<Chars, Chars>("Quor:slcReferencia"),
    takes<Chars>("Quor:WinConversion"),
};

Signature signature_of(std::string_view name) {
  for (const Signature& signature : signatures) {
    // Whatever follows an "@" is left out of the comparison, and a name without one is compared
    // whole.
    if (same_name(signature.name, name.substr(0, name.find('@')))) return signature;
  }
  return takes<>(name);
}

// Beside the host, and only if no other account could have put it there or changed it.
std::string library_path() {
  try {
    // The link leads to the running executable, so the library is found whatever the working
    // directory is.
    return trusted_path(std::filesystem::read_symlink("/proc/self/exe").replace_filename("libquor.so"));
  } catch (const FileError& error) {
    throw HostError(concat("no se pudo cargar el módulo: ", error.describe()));
  }
}

}  // namespace

std::optional<std::string> call_export(FindExport find, std::string_view name, Arguments arguments) {
  void* const address = find(std::string(name).c_str());
  if (address == nullptr) return concat("no existe el procedimiento ", name);
  const Signature signature = signature_of(name);
  if (arguments.size() > signature.parameters) return concat(name, " recibe ", signature.parameters, " argumentos");
  // Too many were refused above, so this can only add empty texts: "Quor:GenAPR" with two
  // arguments gets four more.
  arguments.resize(signature.parameters);
  signature.call(address, arguments);
  return std::nullopt;
}

Module::Module() : library_(dlopen(library_path().c_str(), RTLD_NOW | RTLD_LOCAL)) {
  // find_ stays null whether the library or its symbol is missing, so one test covers both.
  if (library_ != nullptr) find_ = reinterpret_cast<FindExport>(dlsym(library_, "quor_export"));
  if (find_ == nullptr) throw HostError(concat("no se pudo cargar el módulo: ", dlerror()));
  call_export(find_, "QUOR:INIT");
}

Module::~Module() {
  // The library must still be loaded for this call.
  call_export(find_, "QUOR:KILL");
  dlclose(library_);
}

}  // namespace quor
