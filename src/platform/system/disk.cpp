#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/disk_operations.h"

namespace quor {
namespace {

const char* reason(int code) {
  switch (code) {
    case ENOENT: return "Ruta no encontrada";
    case ENOTDIR: return "Un nombre de la ruta es el de un archivo, no el de una carpeta";
    case EACCES:
    case EROFS: return "Acceso denegado";
    case EPERM: return "El archivo es de otro usuario";
    case ELOOP: return "El archivo es un enlace a otro";
    case EMLINK: return "El archivo tiene otro nombre que lo enlaza";
    case EEXIST: return "El archivo ya existe";
    case EBUSY: return "El archivo está en uso";
    case EISDIR: return "El nombre es el de una carpeta";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "No hay espacio en el disco";
    case ENXIO: return "No es un archivo común";
    case EINVAL:
    case ENAMETOOLONG: return "Nombre de archivo no válido";
    default: return "Error de lectura o escritura";
  }
}

using writer::Place;

// Some file systems can't refuse a taken name within the rename itself.
int rename_to_free_name(const Place& from, const Place& to) {
  const int from_folder = from.folder.number();
  const int to_folder = to.folder.number();
  if (::renameat2(from_folder, from.name.c_str(), to_folder, to.name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::linkat(from_folder, from.name.c_str(), to_folder, to.name.c_str(), 0) != 0) return -1;
  return ::unlinkat(from_folder, from.name.c_str(), 0);
}

int rename_over(const Place& from, const Place& to) {
  return ::renameat(from.folder.number(), from.name.c_str(), to.folder.number(), to.name.c_str());
}

writer::Disk real_disk;
writer::Disk* disk_in_use = &real_disk;

}  // namespace

FileError::FileError(std::string path, int code)
    : std::runtime_error(reason(code)), path_(std::move(path)), code_(code) {}

FileError::FileError(std::string path, int code, const std::string& reason)
    : std::runtime_error(reason), path_(std::move(path)), code_(code) {}

bool Descriptor::close() { return number_ < 0 || ::close(std::exchange(number_, -1)) == 0; }

namespace writer {

std::size_t Disk::read(const Descriptor& file, const std::string& path, std::span<char> buffer) {
  const ssize_t size = TEMP_FAILURE_RETRY(::read(file.number(), buffer.data(), buffer.size()));
  if (size < 0) throw FileError(path, errno);
  return static_cast<std::size_t>(size);
}

void Disk::write(const Descriptor& file, const std::string& path, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(::write(file.number(), bytes.data(), bytes.size()));
    if (written < 0) throw FileError(path, errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// EINVAL is a file system that has no such thing.
void Disk::sync(const Descriptor& file, const std::string& path) {
  if (::fsync(file.number()) != 0 && errno != EINVAL) throw FileError(path, errno);
}

void Disk::rename(const Place& from, const Place& to, Existing existing) {
  const auto operation = existing == Existing::keep ? rename_to_free_name : rename_over;
  if (operation(from, to) != 0) throw FileError(to.path, errno);
}

void Disk::link(const Descriptor& file, const Place& to) {
  if (::linkat(AT_FDCWD, file.handle().c_str(), to.folder.number(), to.name.c_str(), AT_SYMLINK_FOLLOW) != 0)
    throw FileError(to.path, errno);
}

void Disk::remove(const Place& file) {
  if (::unlinkat(file.folder.number(), file.name.c_str(), 0) != 0 && errno != ENOENT) throw FileError(file.path, errno);
}

Disk& disk() { return *disk_in_use; }
void use_disk(Disk* replacement) { disk_in_use = replacement != nullptr ? replacement : &real_disk; }

}  // namespace writer

}  // namespace quor
