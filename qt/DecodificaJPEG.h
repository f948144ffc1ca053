// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace tes {

/// A JPEG decoded by libjpeg straight into 32-bit pixels, as stored; its
/// size as stored, and the turn and mirroring its EXIF orientation asks for.
struct JPEGDecodificado
{
    QImage imagen;
    QSize guardado;
    QImageIOHandler::Transformations orientacion = QImageIOHandler::TransformationNone;
    /// The decoder ran out of data before the last scan was whole (the
    /// missing part shows grey): a copy cut short.
    bool incompleto = false;
    /// How many strips were decoded side by side (1: the picture in one
    /// pass).
    int franjas = 1;
};

/// A decode given up because its result was no longer wanted.
class DecodificacionAbandonada : public ErrorPlataforma
{
public:
    DecodificacionAbandonada() : ErrorPlataforma("Decodificación abandonada") {}
};

/// Decodes the bytes of a JPEG file (colour, greyscale or CMYK) without the
/// toolkit's reader and its per-row conversions; `ruta` names the file in
/// messages. With `ladoMinimo` > 0 the decoder itself scales down (by 1/2,
/// 1/4 or 1/8) as far as it can while the longer side stays at least that
/// long. The picture is never turned: `orientacion` says how. Whatever
/// follows the end marker (a phone's video or gain map) is never read.
/// Nothing when libjpeg refuses the data. Throws ErrorPlataforma for a
/// picture above the maximum size (from its header alone) and for a file
/// with more than maximoBarridosJPEG scans (as soon as the decoder reaches
/// the next one); throws DecodificacionAbandonada soon after `abandono` is
/// set.
///
/// A sequential picture with restart markers at the start of its MCU rows
/// is cut into horizontal strips decoded on threads of their own, straight
/// into their rows of the one result, which is exactly what one pass gives.
/// `franjas` says into how many at most: 0 lets the decoder choose from the
/// picture's size and the processors there are, 1 asks for one pass. A file
/// that cannot be cut, or a strip that goes wrong, is decoded in one pass.
///
/// With `pantallaEnJuego` given (and no ladoMinimo), the picture is decoded
/// for play on screens of that many device pixels: at the largest of the
/// decoder's scales in eighths that fits tamanoEnJuego's size upright
/// (octavosEnJuego), at full quality; at a half when none fits, for the
/// caller to scale down.
std::optional<JPEGDecodificado> decodificaJPEG(const QByteArray& datos, const std::string& ruta, int ladoMinimo,
                                               const std::atomic<bool>* abandono = nullptr, int franjas = 0,
                                               TamanoPixeles pantallaEnJuego = {});

/// Decodes the bytes of a JPEG whole, at full quality, a band of rows at a
/// time into one small buffer, and hands each band over as it is done:
/// `alFranja(filas, primera, n, paso)` gets rows primera .. primera + n - 1,
/// row primera + k at filas + k * paso, and returns false to stop. So a
/// photo can be written out without its pixels ever being held. False when
/// libjpeg refuses the data or they end early, when the picture is not
/// `esperado` big, when its EXIF orientation asks for any turn or mirroring
/// (the caller then decodes it whole), or when alFranja stopped. Throws as
/// decodificaJPEG for an oversized header or too many scans.
bool decodificaJPEGEnFranjas(const QByteArray& datos, const std::string& ruta, QSize esperado,
                             const std::function<bool(const uchar* filas, int primera, int n, qsizetype paso)>& alFranja);

/// The same for a file. Nothing also when the file cannot be read whole or
/// is too large to read at once: the toolkit's reader then says what is
/// wrong.
std::optional<JPEGDecodificado> decodificaJPEG(const QString& ruta, int ladoMinimo);

} // namespace tes
