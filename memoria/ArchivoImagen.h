// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tes {

struct DatosImagen
{
    int ancho = 0;
    int alto = 0;
    std::uint32_t etiqueta = 0;  // first palette colour of a BMP, else 0
};

/// Writes a genuine, tiny Windows bitmap of the given size: 8 bits per
/// pixel, run-length encoded, one palette colour (the tag), and pixel data
/// that ends at once, so every pixel is that colour. Returns false when the
/// file cannot be written.
bool escribeBMPMinimo(const std::string& ruta, int ancho, int alto, std::uint32_t etiqueta);

/// Reads the size of a BMP, JPEG or PNG file from its header; nothing when
/// the file cannot be read or is none of these.
std::optional<DatosImagen> leeDatosImagen(const std::string& ruta);

} // namespace tes
