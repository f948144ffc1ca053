// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made by the tests themselves: photo-like JPEGs, greyscale, CMYK,
// a camera's orientation tag, and broken copies.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace tes::prueba {

/// A photo-like picture: slow waves of colour, a few discs and fine noise
/// (seeded), so that it compresses like a photo and not like a flat area.
QImage fotoSintetica(int ancho, int alto, std::uint32_t semilla);

/// Writes a JPEG with the toolkit's writer; false on failure.
bool guardaJPEG(const QImage& imagen, const QString& ruta, int calidad = 90);

/// Writes a CMYK JPEG: the left half cyan, the right half yellow. False on
/// failure.
bool guardaJPEGCMYK(int ancho, int alto, const QString& ruta);

/// Puts an EXIF block with this orientation (1..8) right after the start
/// marker of a JPEG file.
bool anadeOrientacion(const QString& ruta, int orientacion);

/// Rewrites the frame header's size of a JPEG file (a forged header).
bool falsificaTamano(const QString& ruta, int ancho, int alto);

} // namespace tes::prueba
