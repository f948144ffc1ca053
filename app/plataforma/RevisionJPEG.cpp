// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/plataforma/RevisionJPEG.h"

#include "app/plataforma/Descriptor.h"
#include "app/plataforma/Carpetas.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes {

namespace {

// Checks the kinds in order; any other non-regular kind gets the general sentence.
const char* causaNoCorriente(mode_t modo)
{
    if (S_ISDIR(modo))
        return "es una carpeta, no un archivo.";
    if (S_ISFIFO(modo))
        return "no es un archivo corriente sino una tubería con nombre (FIFO).";
    if (S_ISSOCK(modo))
        return "no es un archivo corriente sino un socket.";
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return "no es un archivo corriente sino un dispositivo.";
    return "no es un archivo corriente.";
}

} // namespace

std::string textoNoSeCarga(const std::string& ruta, const std::string& causa)
{
    return "No se puede cargar la imagen " + nombreLegible(ruta) + ": " + causa;
}

std::string causaDemasiadosBarridos()
{
    return "el archivo JPEG tiene más de " + std::to_string(maximoBarridosJPEG)
           + " barridos; una foto normal tiene unos pocos, y este costaría minutos de trabajo.";
}

// Returns an empty string on success, otherwise the message to show; on every failure datos is
// left empty.
std::string leeArchivoJPEG(const std::string& ruta, std::string& datos, std::size_t maximo)
{
    datos.clear();
    // O_NONBLOCK: opening a named pipe or a device never waits; nothing
    // but a regular file is read after fstat.
    const Descriptor f(::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (f.fd() < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR: return textoNoSeCarga(ruta, "no se encuentra el archivo.");
        case EACCES:
        case EPERM: return textoNoSeCarga(ruta, "no hay permiso para leer el archivo.");
        default: return textoNoSeCarga(ruta, "no se puede leer el archivo.");
        }
    }
    struct stat estado{};
    if (::fstat(f.fd(), &estado) != 0)
        return textoNoSeCarga(ruta, "no se puede leer el archivo.");
    if (!S_ISREG(estado.st_mode))
        return textoNoSeCarga(ruta, causaNoCorriente(estado.st_mode));
    if (estado.st_size == 0)
        return textoNoSeCarga(ruta, "el archivo está vacío.");
    const auto tamano = static_cast<std::size_t>(estado.st_size);
    // A file longer than maximo is read only up to maximo, without error.
    datos.resize(tamano < maximo ? tamano : maximo);
    std::size_t leidos = 0;
    while (leidos < datos.size()) {
        const ssize_t n = ::read(f.fd(), datos.data() + leidos, datos.size() - leidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            datos.clear();
            return textoNoSeCarga(ruta, "no se puede leer el archivo.");
        }
        // A file that shrank after fstat keeps what was read; a result of zero bytes is reported
        // as empty below.
        if (n == 0)
            break;  // shorter than it was a moment ago
        leidos += static_cast<std::size_t>(n);
    }
    datos.resize(leidos);
    if (datos.empty())
        return textoNoSeCarga(ruta, "el archivo está vacío.");
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(datos[i]); };
    // The start marker 0xFF 0xD8 must be followed by the 0xFF of the next marker.
    if (datos.size() < 3 || byte(0) != 0xFF || byte(1) != 0xD8 || byte(2) != 0xFF) {
        datos.clear();
        return textoNoSeCarga(ruta, "el archivo no es una imagen JPEG.");
    }
    return {};
}

// Walks marker segments, counting scans; llegaAlFin is set only when the end marker 0xD9 is
// reached before the data runs out.
FlujoJPEG recorreJPEG(const std::string& datos)
{
    FlujoJPEG r;
    const std::size_t n = datos.size();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(datos[i]); };
    std::size_t i = 2;  // after the start marker
    while (i < n) {
        // A marker: 0xFF, any fill bytes 0xFF, then its code. Stray bytes
        // before it are skipped, as the decoder skips them.
        if (byte(i) != 0xFF) {
            ++i;
            continue;
        }
        while (i < n && byte(i) == 0xFF)
            ++i;
        if (i >= n)
            break;
        const unsigned char codigo = byte(i++);
        if (codigo == 0xD9) {
            r.llegaAlFin = true;
            break;
        }
        if (codigo == 0x01 || (codigo >= 0xD0 && codigo <= 0xD7))
            continue;  // markers without a length
        if (i + 2 > n)
            break;
        // The big-endian length counts its own two bytes, so i += largo lands just past the
        // segment: bytes 0x00 0x10 give 16, covering those two bytes and 14 of payload.
        const std::size_t largo = (static_cast<std::size_t>(byte(i)) << 8) | byte(i + 1);
        // A length that is too small or runs past the data stops the walk, leaving llegaAlFin
        // false.
        if (largo < 2 || i + largo > n)
            break;
        i += largo;
        if (codigo != 0xDA)
            continue;
        ++r.barridos;
        // The scan's compressed data: a 0xFF inside it is followed by 0x00
        // (a stuffed byte) or by a restart marker; anything else ends it.
        while (i + 1 < n) {
            // The search stops one byte short of the end, so byte(i + 1) is always inside the
            // data.
            const void* ff = std::memchr(datos.data() + i, 0xFF, n - i - 1);
            if (!ff) {
                i = n;
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(ff) - datos.data());
            // Any other byte after 0xFF is a marker: i stays on that 0xFF, and the outer loop
            // reads it next, so 0xFF 0xD9 ends the walk with llegaAlFin set.
            if (byte(i + 1) != 0x00 && (byte(i + 1) < 0xD0 || byte(i + 1) > 0xD7))
                break;
            i += 2;
        }
        // Fewer than two bytes left means no marker can follow.
        if (i + 1 >= n)
            break;
    }
    return r;
}

} // namespace tes
