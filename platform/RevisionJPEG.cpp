// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RevisionJPEG.h"

#include "platform/Carpetas.h"
#include "platform/Disco.h"

#include <cerrno>
#include <cstring>

namespace tes {

namespace {

const char* causaNoCorriente(TipoEntrada tipo)
{
    switch (tipo) {
    case TipoEntrada::Carpeta: return "es una carpeta, no un archivo.";
    case TipoEntrada::Tuberia: return "no es un archivo corriente sino una tubería con nombre (FIFO).";
    case TipoEntrada::Socket: return "no es un archivo corriente sino un socket.";
    case TipoEntrada::Dispositivo: return "no es un archivo corriente sino un dispositivo.";
    default: return "no es un archivo corriente.";
    }
}

/// Why a file could not be opened or read, from the system's error number.
std::string causaIlegible(int numero)
{
    switch (numero) {
    case ENOENT:
    case ENOTDIR: return "no se encuentra el archivo.";
    case EACCES:
    case EPERM: return "no hay permiso para leer el archivo.";
    default: return "no se puede leer el archivo.";
    }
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

std::string leeArchivoJPEG(const std::string& ruta, std::string& datos, std::size_t maximo)
{
    datos.clear();
    // Read without waiting: a named pipe or a device is refused, never
    // waited on; nothing but a regular file is read.
    LecturaCorriente lectura = leeArchivoCorriente(ruta, maximo);
    const bool falla = lectura.error != 0;
    // Only a failed open names its cause; a failed look or read is just
    // "cannot be read".
    if (falla && lectura.pasoFallido == PasoLectura::Abrir)
        return textoNoSeCarga(ruta, causaIlegible(lectura.error));
    if (falla && lectura.pasoFallido == PasoLectura::Examinar)
        return textoNoSeCarga(ruta, "no se puede leer el archivo.");
    if (lectura.tipo != TipoEntrada::Corriente)
        return textoNoSeCarga(ruta, causaNoCorriente(lectura.tipo));
    if (lectura.tamano == 0)
        return textoNoSeCarga(ruta, "el archivo está vacío.");
    if (falla)
        return textoNoSeCarga(ruta, "no se puede leer el archivo.");
    if (lectura.datos.empty())
        return textoNoSeCarga(ruta, "el archivo está vacío.");
    datos = std::move(lectura.datos);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(datos[i]); };
    if (datos.size() < 3 || byte(0) != 0xFF || byte(1) != 0xD8 || byte(2) != 0xFF) {
        datos.clear();
        return textoNoSeCarga(ruta, "el archivo no es una imagen JPEG.");
    }
    return {};
}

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
        const std::size_t largo = (static_cast<std::size_t>(byte(i)) << 8) | byte(i + 1);
        if (largo < 2 || i + largo > n)
            break;
        i += largo;
        if (codigo != 0xDA)
            continue;
        ++r.barridos;
        // The scan's compressed data: a 0xFF inside it is followed by 0x00
        // (a stuffed byte) or by a restart marker; anything else ends it.
        while (i + 1 < n) {
            const void* ff = std::memchr(datos.data() + i, 0xFF, n - i - 1);
            if (!ff) {
                i = n;
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(ff) - datos.data());
            if (byte(i + 1) != 0x00 && (byte(i + 1) < 0xD0 || byte(i + 1) > 0xD7))
                break;
            i += 2;
        }
        if (i + 1 >= n)
            break;
    }
    return r;
}

} // namespace tes
