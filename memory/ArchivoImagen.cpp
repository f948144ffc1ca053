// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/ArchivoImagen.h"

#include "platform/ArchivoPropio.h"
#include "platform/RevisionFoto.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace tes {

namespace {

void pon16(std::vector<unsigned char>& b, std::uint16_t v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void pon32(std::vector<unsigned char>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

/// Byte i of a file's bytes, as a number.
unsigned byte(const std::string& b, std::size_t i)
{
    return static_cast<unsigned char>(b[i]);
}

std::uint32_t le32(const std::string& b, std::size_t i)
{
    return byte(b, i) | (byte(b, i + 1) << 8) | (byte(b, i + 2) << 16) | (std::uint32_t{byte(b, i + 3)} << 24);
}

std::uint16_t le16(const std::string& b, std::size_t i)
{
    return static_cast<std::uint16_t>(byte(b, i) | (byte(b, i + 1) << 8));
}

std::optional<DatosImagen> leeBMP(const std::string& b)
{
    if (b.size() < 26)
        return std::nullopt;
    const std::uint32_t tamCabecera = le32(b, 14);
    DatosImagen d;
    if (tamCabecera == 12) {  // the old core header: 16-bit sizes
        d.ancho = le16(b, 18);
        d.alto = le16(b, 20);
        return d;
    }
    if (tamCabecera < 40 || b.size() < 54)
        return std::nullopt;
    d.ancho = static_cast<std::int32_t>(le32(b, 18));
    d.alto = std::abs(static_cast<std::int32_t>(le32(b, 22)));  // negative: top-down
    const std::uint16_t bits = le16(b, 28);
    const std::size_t paleta = 14 + tamCabecera;
    if (bits <= 8 && b.size() >= paleta + 4)
        d.etiqueta = byte(b, paleta) | (byte(b, paleta + 1) << 8) | (std::uint32_t{byte(b, paleta + 2)} << 16);
    if (d.ancho <= 0 || d.alto <= 0)
        return std::nullopt;
    return d;
}

/// A JPEG: the size its first frame header gives.
std::optional<DatosImagen> leeJPEG(const std::string& datos)
{
    const FlujoJPEG f = recorreJPEG(datos);
    if (f.ancho <= 0 || f.alto <= 0)
        return std::nullopt;
    return DatosImagen{f.ancho, f.alto, 0};
}

/// A PNG, WebP, HEIC or AVIF: the size its parts declare, upright as its
/// EXIF orientation or HEIF rotation says (the Qt layer's decoders turn it
/// so).
std::optional<DatosImagen> leeOtra(const std::string& datos, FormatoFoto formato)
{
    const EstructuraFoto e = recorreFoto(datos, formato);
    if (!e.valida || e.ancho <= 0 || e.alto <= 0)
        return std::nullopt;
    DatosImagen d;
    d.ancho = e.traspuesta() ? e.alto : e.ancho;
    d.alto = e.traspuesta() ? e.ancho : e.alto;
    return d;
}

} // namespace

std::string escribeBMPMinimo(const std::string& ruta, int ancho, int alto, std::uint32_t etiqueta, std::size_t caben)
{
    constexpr std::uint32_t cabeceras = 14 + 40 + 4;  // file header, info header, one colour
    constexpr std::uint32_t datos = 2;                 // RLE8 "end of bitmap"
    std::vector<unsigned char> b;
    b.push_back('B');
    b.push_back('M');
    pon32(b, cabeceras + datos);
    pon16(b, 0);
    pon16(b, 0);
    pon32(b, cabeceras);
    pon32(b, 40);
    pon32(b, static_cast<std::uint32_t>(ancho));
    pon32(b, static_cast<std::uint32_t>(alto));
    pon16(b, 1);     // planes
    pon16(b, 8);     // bits per pixel
    pon32(b, 1);     // BI_RLE8
    pon32(b, datos);
    pon32(b, 3780);  // 96 dpi
    pon32(b, 3780);
    pon32(b, 1);     // colours used
    pon32(b, 1);     // colours important
    b.push_back(static_cast<unsigned char>(etiqueta & 0xFF));          // blue
    b.push_back(static_cast<unsigned char>((etiqueta >> 8) & 0xFF));   // green
    b.push_back(static_cast<unsigned char>((etiqueta >> 16) & 0xFF));  // red
    b.push_back(0);
    b.push_back(0x00);
    b.push_back(0x01);

    ArchivoPropio archivo(ruta);
    if (!archivo.abierto())
        return archivo.causa();
    const bool cabe = b.size() <= caben;
    if (!archivo.escribe(b.data(), std::min(b.size(), caben)) || !cabe || !archivo.recorta(static_cast<long long>(b.size()))) {
        std::string causa = cabe ? archivo.causa() : "no queda espacio en el disco";
        archivo.descarta();
        return causa;
    }
    return {};
}

std::optional<DatosImagen> leeDatosImagen(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        return std::nullopt;
    // Headers are near the start; a JPEG's frame header follows its
    // metadata, which may be long.
    std::string b(1 << 20, '\0');
    f.read(b.data(), static_cast<std::streamsize>(b.size()));
    b.resize(static_cast<std::size_t>(f.gcount()));
    if (b.starts_with("BM"))
        return leeBMP(b);
    switch (const FormatoFoto formato = formatoFoto(b)) {
    case FormatoFoto::Ninguno: return std::nullopt;
    case FormatoFoto::JPEG: return leeJPEG(b);
    default: return leeOtra(b, formato);
    }
}

} // namespace tes
