// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

#include <optional>

namespace tes {

/// A JPEG decoded by libjpeg straight into 32-bit pixels, as stored; its
/// size as stored, and the turn and mirroring its EXIF orientation asks for.
struct JPEGDecodificado
{
    QImage imagen;
    QSize guardado;
    QImageIOHandler::Transformations orientacion = QImageIOHandler::TransformationNone;
};

/// Decodes a colour or greyscale JPEG file without the toolkit's reader and
/// its per-row conversions. With `ladoMinimo` > 0 the decoder itself scales
/// down (by 1/2, 1/4 or 1/8) as far as it can while the longer side stays
/// at least that long. The picture is never turned: `orientacion` says how.
/// Nothing when this path does not apply or fails (CMYK, a file too large
/// to read at once, data libjpeg refuses): the toolkit's reader then
/// handles the file and says what is wrong. Throws ErrorPlataforma for a
/// picture above the maximum size, from its header alone.
std::optional<JPEGDecodificado> decodificaJPEG(const QString& ruta, int ladoMinimo);

} // namespace tes
