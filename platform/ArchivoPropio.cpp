// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ArchivoPropio.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes {

namespace {

std::string descripcion(int numero)
{
    switch (numero) {
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se ha superado la cuota de disco";
    case EFBIG: return "el archivo es demasiado grande para el disco";
    case EACCES:
    case EPERM: return "permiso denegado";
    case EROFS: return "el disco es de solo lectura";
    case ENOENT: return "no existe la carpeta";
    case ENOTDIR: return "la ruta no es una carpeta";
    case EISDIR: return "hay una carpeta con ese nombre";
    case EIO: return "error de entrada/salida del disco";
    default: return std::strerror(numero);
    }
}

/// A plain file with no other name: the only kind written in place.
bool esArchivoPropio(const struct stat& s)
{
    return S_ISREG(s.st_mode) && s.st_nlink == 1;
}

} // namespace

ArchivoPropio::ArchivoPropio(std::string ruta)
    : ruta_(std::move(ruta))
{
    struct stat antes{};
    if (::lstat(ruta_.c_str(), &antes) == 0) {
        if (S_ISDIR(antes.st_mode)) {
            anotaError(EISDIR);
            return;
        }
        // A link or a special file is replaced, never followed or opened.
        if (!esArchivoPropio(antes) && ::unlink(ruta_.c_str()) != 0) {
            anotaError(errno);
            return;
        }
    } else if (errno != ENOENT) {
        anotaError(errno);
        return;
    }
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO put there in the meantime
    // makes the open fail or return at once instead of being used.
    descriptor_ = ::open(ruta_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        anotaError(errno == ELOOP ? EEXIST : errno);
        return;
    }
    struct stat abierto{};
    if (::fstat(descriptor_, &abierto) != 0 || !esArchivoPropio(abierto)) {
        ::close(descriptor_);
        descriptor_ = -1;
        causa_ = "el nombre no es el de un archivo normal";
    }
}

ArchivoPropio::~ArchivoPropio()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool ArchivoPropio::escribe(const void* datos, std::size_t largo)
{
    const auto* p = static_cast<const char*>(datos);
    while (largo > 0) {
        const ssize_t n = ::write(descriptor_, p, largo);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            anotaError(n < 0 ? errno : ENOSPC);
            return false;
        }
        p += n;
        largo -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ArchivoPropio::recorta(long long largo)
{
    if (::ftruncate(descriptor_, static_cast<off_t>(largo)) == 0)
        return true;
    anotaError(errno);
    return false;
}

void ArchivoPropio::descarta()
{
    if (descriptor_ < 0)
        return;
    struct stat abierto{};
    struct stat enNombre{};
    // Only this file goes: if something else took the name meanwhile, it stays.
    if (::fstat(descriptor_, &abierto) == 0 && ::lstat(ruta_.c_str(), &enNombre) == 0
        && abierto.st_dev == enNombre.st_dev && abierto.st_ino == enNombre.st_ino)
        ::unlink(ruta_.c_str());
    // Emptied too: should the file have taken another name meanwhile, its
    // space still comes back.
    [[maybe_unused]] const int vaciado = ::ftruncate(descriptor_, 0);
    ::close(descriptor_);
    descriptor_ = -1;
}

void ArchivoPropio::anotaError(int numero)
{
    causa_ = descripcion(numero);
}

} // namespace tes
