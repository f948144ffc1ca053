// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Disco.h"

#include "platform/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes {

namespace fs = std::filesystem;

namespace {

// Wraps the POSIX file calls the game needs behind error numbers: path helpers over
// std::filesystem, stat results turned into EstadoEntrada, a bounded whole-file read, an open-file
// class and a publish step that refuses to replace. The calls that can fail mostly return 0 or the
// errno of the failing call instead of throwing. leeArchivoCorriente reads only regular files,
// opening without blocking so that fstat sees a pipe or device instead of waiting on it. A file
// made by nuevoUnico can be flushed with sincroniza, closed with cierra, named with
// publicaSinSobrescribir or renombra, and its folder synced with sincronizaCarpeta.
TipoEntrada tipoDe(mode_t modo)
{
    if (S_ISREG(modo))
        return TipoEntrada::Corriente;
    if (S_ISDIR(modo))
        return TipoEntrada::Carpeta;
    if (S_ISLNK(modo))
        return TipoEntrada::Enlace;
    if (S_ISFIFO(modo))
        return TipoEntrada::Tuberia;
    if (S_ISSOCK(modo))
        return TipoEntrada::Socket;
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return TipoEntrada::Dispositivo;
    return TipoEntrada::Otra;
}

EstadoEntrada estadoDeStat(const struct stat& st)
{
    EstadoEntrada e;
    e.tipo = tipoDe(st.st_mode);
    // 07777 keeps the permission bits together with setuid, setgid and sticky, and drops the file
    // type.
    e.permisos = static_cast<unsigned>(st.st_mode & 07777);
    e.tamano = static_cast<std::uint64_t>(st.st_size);
    e.dispositivo = static_cast<std::uint64_t>(st.st_dev);
    e.numero = static_cast<std::uint64_t>(st.st_ino);
    e.modificado = static_cast<std::int64_t>(st.st_mtime);
    // Whole seconds and nanoseconds folded into one count: 5 s and 250 ns give 5000000250.
    e.modificadoNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return e;
}

/// Reads into `destino` until it is full or the file ends; the number of
/// bytes read, or -1 with errno set.
ssize_t leeHastaLlenar(int fd, char* destino, std::size_t n)
{
    std::size_t leidos = 0;
    while (leidos < n) {
        const ssize_t r = ::read(fd, destino + leidos, n - leidos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        // A read of 0 means end of file, so fewer than n bytes come back only when the file ends
        // first; an interrupted read is retried.
        if (r == 0)
            break;
        leidos += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(leidos);
}

} // namespace

std::string uneRuta(const std::string& carpeta, const std::string& nombre)
{
    // With the / of std::filesystem an absolute nombre replaces carpeta instead of being appended.
    return (fs::path(carpeta) / nombre).string();
}

std::string nombreDe(const std::string& ruta)
{
    // A path with a trailing separator gives an empty name.
    return fs::path(ruta).filename().string();
}

std::string carpetaPadre(const std::string& ruta)
{
    return fs::path(ruta).parent_path().string();
}

std::optional<std::string> destinoDeEnlace(const std::string& ruta)
{
    std::error_code error;
    const fs::path destino = fs::read_symlink(ruta, error);
    // Any failure, a path that is not a link included, gives no value.
    if (error)
        return std::nullopt;
    return destino.string();
}

int estadoDe(const std::string& ruta, bool sigueEnlace, EstadoEntrada& estado)
{
    struct stat st{};
    // On failure the errno is returned and estado is left as it was.
    if ((sigueEnlace ? ::stat(ruta.c_str(), &st) : ::lstat(ruta.c_str(), &st)) != 0)
        return errno;
    estado = estadoDeStat(st);
    return 0;
}

bool hayAlgoEn(const std::string& ruta)
{
    EstadoEntrada estado;
    const int error = estadoDe(ruta, false, estado);
    // lstat is used, so a link pointing nowhere still counts; errors other than these two, such as
    // EACCES, also count as something being there.
    return error != ENOENT && error != ENOTDIR;
}

bool puedeEscribir(const std::string& ruta)
{
    return ::access(ruta.c_str(), W_OK) == 0;
}

bool puedeEntrar(const std::string& carpeta)
{
    // For a folder, X_OK means it can be entered.
    return ::access(carpeta.c_str(), X_OK) == 0;
}

void creaCarpetas(const std::string& carpeta)
{
    std::error_code ignorado;
    // Errors are ignored; a folder that could not be made shows up at the next use.
    fs::create_directories(carpeta, ignorado);
}

bool borraArchivo(const std::string& ruta)
{
    std::error_code error;
    // fs::remove returns false without an error when nothing is there, so a missing file also
    // counts as removed.
    return fs::remove(ruta, error) || !error;
}

int borraNombre(const std::string& ruta)
{
    return ::unlink(ruta.c_str()) == 0 ? 0 : errno;
}

void paginasGrandes(void* datos, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t grande = std::uintptr_t(2) << 20;
    // Start is rounded up and end down to 2 MiB, so only whole huge pages inside the buffer are
    // advised. Example: a buffer at 0x100000 of 0x500000 bytes gives 0x200000 to 0x600000, 4 MiB.
    const auto inicio = (reinterpret_cast<std::uintptr_t>(datos) + grande - 1) / grande * grande;
    const auto fin = (reinterpret_cast<std::uintptr_t>(datos) + bytes) / grande * grande;
    if (fin > inicio)
        ::madvise(reinterpret_cast<void*>(inicio), fin - inicio, MADV_HUGEPAGE);  // only advice
#else
    (void)datos;
    (void)bytes;
#endif
}

LecturaCorriente leeArchivoCorriente(const std::string& ruta, std::size_t maximo)
{
    LecturaCorriente r;
    // O_NONBLOCK: opening a named pipe or a device returns at once instead
    // of waiting for the other end; nothing but a regular file is read.
    const Descriptor f(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (f.fd() < 0) {
        r.error = errno;
        return r;
    }
    struct stat st{};
    if (::fstat(f.fd(), &st) != 0) {
        r.error = errno;
        r.pasoFallido = PasoLectura::Examinar;
        return r;
    }
    const EstadoEntrada estado = estadoDeStat(st);
    r.tipo = estado.tipo;
    r.tamano = estado.tamano;
    // Anything but a regular file comes back with its type and size, no data and no error.
    if (r.tipo != TipoEntrada::Corriente)
        return r;

    // The announced size is read in one go; the file may still have grown
    // (or the size may be unknown, as for files the kernel makes up), so
    // the rest is read in blocks until the end or the limit.
    const auto largo = static_cast<std::size_t>(std::min<std::uint64_t>(r.tamano, maximo));
    // Reserved before paginasGrandes so the advice is given for the memory the data will fill.
    r.datos.reserve(largo);
    paginasGrandes(r.datos.data(), largo);
    r.datos.resize(largo);
    const ssize_t primeros = leeHastaLlenar(f.fd(), r.datos.data(), r.datos.size());
    if (primeros < 0) {
        r.error = errno;
        r.pasoFallido = PasoLectura::Leer;
        r.datos.clear();
        return r;
    }
    // A short first read means the file ended early. A kernel-made file announcing size 0 reads
    // nothing here, so fin stays false and the block loop reads it.
    bool fin = static_cast<std::size_t>(primeros) < r.datos.size();
    r.datos.resize(static_cast<std::size_t>(primeros));
    char bloque[4096];
    while (!fin) {
        const ssize_t n = ::read(f.fd(), bloque, sizeof bloque);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.error = errno;
            r.pasoFallido = PasoLectura::Leer;
            r.datos.clear();
            return r;
        }
        if (n == 0) {
            fin = true;
            break;
        }
        // Once maximo is reached, any further byte makes cabe smaller than n and stops the read
        // with entero false; a file that ends exactly at the limit still sees its end.
        const std::size_t cabe = std::min(static_cast<std::size_t>(n), maximo - r.datos.size());
        r.datos.append(bloque, cabe);
        if (cabe < static_cast<std::size_t>(n))
            break;  // more than the limit: the rest is not read
    }
    // entero is true only when the end of the file was seen.
    r.entero = fin;
    return r;
}

ArchivoAbierto ArchivoAbierto::paraLeer(const std::string& ruta, bool sigueEnlace)
{
    // O_NONBLOCK: a pipe swapped in after the caller's checks is seen as
    // such by estado() instead of being waited on.
    const int banderas = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (sigueEnlace ? 0 : O_NOFOLLOW);
    // Without sigueEnlace, O_NOFOLLOW makes the open fail when the last part of the path is a
    // link.
    const int fd = ::open(ruta.c_str(), banderas);
    return ArchivoAbierto(fd, fd < 0 ? errno : 0);
}

ArchivoAbierto ArchivoAbierto::nuevoUnico(std::string& plantilla)
{
    // mkostemp replaces the trailing XXXXXX of plantilla in place, so the caller's string ends up
    // holding the name made.
    const int fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
    return ArchivoAbierto(fd, fd < 0 ? errno : 0);
}

ArchivoAbierto::~ArchivoAbierto()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

int ArchivoAbierto::estado(EstadoEntrada& estado) const
{
    struct stat st{};
    if (::fstat(descriptor_, &st) != 0)
        return errno;
    estado = estadoDeStat(st);
    return 0;
}

int ArchivoAbierto::leeEn(std::uint8_t* destino, std::size_t n, std::uint64_t posicion, std::size_t& leidos) const
{
    leidos = 0;
    while (leidos < n) {
        // pread reads at an offset without moving the descriptor's position; end of file ends the
        // loop with leidos below n and a result of 0.
        const ssize_t r = ::pread(descriptor_, destino + leidos, n - leidos, static_cast<off_t>(posicion + leidos));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (r == 0)
            break;
        leidos += static_cast<std::size_t>(r);
    }
    return 0;
}

int ArchivoAbierto::escribe(const std::uint8_t* datos, std::size_t n)
{
    while (n > 0) {
        const ssize_t r = ::write(descriptor_, datos, n);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        datos += r;
        n -= static_cast<std::size_t>(r);
    }
    return 0;
}

int ArchivoAbierto::cambiaPermisos(unsigned permisos)
{
    return ::fchmod(descriptor_, static_cast<mode_t>(permisos)) == 0 ? 0 : errno;
}

int ArchivoAbierto::sincroniza()
{
    return ::fsync(descriptor_) == 0 ? 0 : errno;
}

int ArchivoAbierto::cierra()
{
    const int r = ::close(descriptor_);
    // The descriptor is dropped even when close fails, so the destructor never closes it a second
    // time.
    descriptor_ = -1;
    return r == 0 ? 0 : errno;
}

int publicaSinSobrescribir(const std::string& temporal, const std::string& destino)
{
    // RENAME_NOREPLACE makes the rename fail with EEXIST when destino exists, leaving it
    // untouched.
    if (::renameat2(AT_FDCWD, temporal.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL and ENOSYS come from a file system or kernel without the flag; any other error,
    // EEXIST among them, is returned. In the fallback the link gives the file both names and the
    // unlink leaves only destino.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without that flag: a hard link also refuses to replace.
    if (::link(temporal.c_str(), destino.c_str()) != 0)
        return errno;
    ::unlink(temporal.c_str());
    return 0;
}

int renombra(const std::string& desde, const std::string& hacia)
{
    // rename replaces an existing destino in one step.
    return ::rename(desde.c_str(), hacia.c_str()) == 0 ? 0 : errno;
}

void sincronizaCarpeta(const std::string& carpeta)
{
    const Descriptor f(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Syncing the folder writes out its entries, so a rename made in it survives a crash.
    if (f.fd() >= 0)
        ::fsync(f.fd());  // best effort: the rename itself already happened
}

BorradoPendiente::~BorradoPendiente()
{
    // An empty ruta_ means nothing is pending.
    if (!ruta_.empty())
        ::unlink(ruta_.c_str());
}

} // namespace tes
