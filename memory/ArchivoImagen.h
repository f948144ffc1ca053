// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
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
/// that ends at once, so every pixel is that colour. Written as the game's
/// own file (never through a link). `caben` bytes fit on the disk: a file
/// longer than that fails half way, as on a full disk, and is removed.
/// Returns "" or the reason it failed.
std::string escribeBMPMinimo(const std::string& ruta, int ancho, int alto, std::uint32_t etiqueta,
                             std::size_t caben = SIZE_MAX);

/// Reads the size of a BMP, JPEG, PNG, WebP, HEIC or AVIF file from its
/// header (upright, for the last four); nothing when the file cannot be
/// read or is none of these.
std::optional<DatosImagen> leeDatosImagen(const std::string& ruta);

} // namespace tes
