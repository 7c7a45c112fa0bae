/*
 * Gives a test a temporary folder as the current one and a database in it or on the test server,
 * and takes both away again. The file helpers take relative names, so they write into whichever
 * scratch was made last. The current folder and PATH belong to the whole process, so nested
 * scratches must end in the reverse order of their making. BoundByModes changes just the calling
 * thread.
 */
#include "support/scratch.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/suite/vord.h"
#include "platform/system/paths.h"

namespace quor {

namespace fs = std::filesystem;

// mkdtemp writes the real name over the six X's in place, so folder_ holds the final path from
// here on.
Scratch::Scratch() : previous_(fs::current_path()), folder_(fs::temp_directory_path() / "quor-XXXXXX") {
  if (::mkdtemp(folder_.data()) == nullptr) throw std::runtime_error("no folder for the test");
  fs::current_path(folder_);
  if (!test_server().empty()) on_server_.emplace();
}

Scratch::~Scratch() {
  ::setenv("PATH", path_.c_str(), 1);
  // Comes before the folder goes, and before on_server_, destroyed after this body, drops its
  // database.
  use_database({});
  std::error_code ignored;
  // The folder is left before it is removed. Errors are swallowed because an exception leaving a
  // destructor would end the program.
  fs::current_path(previous_, ignored);
  fs::remove_all(folder_, ignored);
}

void Scratch::sign_in() const {
  vord::sign_in(connector_for(database_url()),
                {.aplicacion = "NOMINA", .compania = "01", .empresa = "Mi Empresa", .version = "1.0"});
}

std::vector<std::string> Scratch::copy_sample() const {
  fs::copy(QUOR_SOURCE_DIR "/examples/nomina", folder_, fs::copy_options::recursive);
  install_tude();
  std::vector<std::string> scripts;
  for (const FolderEntry& script : list_folder("carga/*.script")) scripts.push_back("carga/" + script.name);
  return scripts;
}

// Throws when the name is taken, so once in a folder; copy_sample has already done it.
void install_tude() { fs::create_symlink(QUOR_BUILD_DIR "/TUDE.DLL", "TUDE.DLL"); }

void put_file(const std::string& name, std::string_view bytes) {
  // A bare name has an empty parent path, which create_directories refuses; made absolute, its
  // parent is the current folder.
  fs::create_directories(fs::absolute(name).parent_path());
  std::ofstream(name, std::ios::binary) << bytes;
}

void put_program(const std::string& name, std::string_view commands) {
  put_file(name, "#!/bin/sh\n" + std::string(commands));
  fs::permissions(name, fs::perms::owner_all);
}

void put_program_on_path(const std::string& name, std::string_view commands) {
  const std::string folder = fs::absolute("bin");
  put_program("bin/" + name, commands);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  // A second program finds the folder in front already, so PATH grows once: "/usr/bin" becomes
  // "FOLDER/bin:/usr/bin".
  if (!path.starts_with(folder + ':')) ::setenv("PATH", (folder + ':' + path).c_str(), 1);
}

void hand_to_another_account(const std::string& name) {
  constexpr uid_t nobody = 65534;
  // Changes a link itself, not its target; -1 keeps the group.
  if (::lchown(name.c_str(), nobody, static_cast<gid_t>(-1)) != 0) throw std::runtime_error("no chown of " + name);
}

namespace {

// Capabilities are each thread's own.
using Capabilities = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

Capabilities capabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  Capabilities held{};
  if (::syscall(SYS_capget, &header, held.data()) != 0) throw std::runtime_error("no capget");
  return held;
}

void set_capabilities(Capabilities held) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  if (::syscall(SYS_capset, &header, held.data()) != 0) throw std::runtime_error("no capset");
}

}  // namespace

BoundByModes::BoundByModes() {
  Capabilities held = capabilities();
  for (std::size_t at = 0; at < held.size(); ++at) effective_.at(at) = held.at(at).effective;
  // Both capabilities have numbers below 32, so they are in the first word. They stay in the
  // permitted set, which lets the destructor raise them again.
  held[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
  set_capabilities(held);
}

BoundByModes::~BoundByModes() {
  Capabilities held = capabilities();
  for (std::size_t at = 0; at < held.size(); ++at) held.at(at).effective = effective_.at(at);
  set_capabilities(held);
}

}  // namespace quor
