// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RevisionJPEG.h"

#include "platform/Carpetas.h"

#include <cstring>

namespace tes {

std::string textoNoSeCarga(const std::string& ruta, const std::string& causa)
{
    return "No se puede cargar la imagen " + nombreLegible(ruta) + ": " + causa;
}

std::string causaDemasiadosBarridos()
{
    return "el archivo JPEG tiene más de " + std::to_string(maximoBarridosJPEG)
           + " barridos; una foto normal tiene unos pocos, y este costaría minutos de trabajo.";
}

FlujoJPEG recorreJPEG(const std::string& datos)
{
    FlujoJPEG r;
    bool conMarco = false;  // only the first frame header gives the size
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
        if (esMarcaSOF(codigo) && !conMarco) {
            conMarco = true;
            // The sample precision, then the height and the width.
            if (largo >= 7) {
                r.alto = (byte(i + 3) << 8) | byte(i + 4);
                r.ancho = (byte(i + 5) << 8) | byte(i + 6);
            }
        }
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
