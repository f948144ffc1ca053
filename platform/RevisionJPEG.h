// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace tes {

/// Most scans a JPEG may bring. A camera's progressive photo has about ten;
/// a file with thousands of them (most of them empty) only makes the decoder
/// go over the whole picture again and again, for minutes.
inline constexpr int maximoBarridosJPEG = 1000;

/// Most bytes read of a picture file. The picture's own data come first;
/// what a phone stores after it (a video, a gain map) is never needed.
inline constexpr std::size_t maximoBytesJPEG = std::size_t(256) << 20;

/// "No se puede cargar la imagen <ruta>: <causa>", with the path as the
/// player reads it.
std::string textoNoSeCarga(const std::string& ruta, const std::string& causa);

/// Why a picture could not be loaded, ready for textoNoSeCarga.
inline constexpr const char* causaIncompleta = "el archivo está incompleto (cortado antes de su final).";
inline constexpr const char* causaDatosNoValidos = "los datos de la imagen no son válidos.";
std::string causaDemasiadosBarridos();

/// Whether a marker's code starts a frame header (SOF0 to SOF15, but for
/// the Huffman and arithmetic table markers and the reserved one between).
constexpr bool esMarcaSOF(unsigned char codigo)
{
    return codigo >= 0xC0 && codigo <= 0xCF && codigo != 0xC4 && codigo != 0xC8 && codigo != 0xCC;
}

/// What a walk over a JPEG's markers finds, without decoding: how many
/// scans start, whether the data reach the end marker (what follows that
/// marker is not looked at), and the size the first frame header gives (0
/// when there is none, or a height left for later). A few milliseconds for
/// a photo: enough to refuse a file with too many scans before decoding it.
struct FlujoJPEG
{
    int barridos = 0;
    bool llegaAlFin = false;
    int ancho = 0;
    int alto = 0;
};
FlujoJPEG recorreJPEG(const std::string& datos);

} // namespace tes
