// SPDX-License-Identifier: GPL-3.0-or-later
// Photos in the formats besides JPEG, made by the tests themselves: PNG and
// WebP through the toolkit's writers, HEIC and AVIF through libheif's
// encoders; an EXIF orientation or a HEIF rotation put in them; a HEIC cut
// into tiles as phones store it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace tes::prueba {

enum class FormatoPrueba { PNG, WebP, HEIC, AVIF };

inline constexpr FormatoPrueba formatosPrueba[] = {FormatoPrueba::PNG, FormatoPrueba::WebP, FormatoPrueba::HEIC,
                                                   FormatoPrueba::AVIF};

/// "png", "webp", "heic", "avif": the usual ending of a file's name.
const char* extension(FormatoPrueba formato);

/// Why this system cannot write the format (no writer in the toolkit, no
/// encoder in libheif: heif_have_encoder_for_format), or "" when it can.
/// A test that needs such a file skips with this reason.
std::string sinCodificador(FormatoPrueba formato);

/// The picture as the bytes of a file of the format; empty on failure.
/// `orientacion` (1..8, as EXIF numbers them) says how the picture given,
/// as stored, is to be turned to be seen upright: an EXIF block with it in
/// a PNG ("eXIf") or a WebP ("EXIF"), the rotation and mirroring boxes
/// libheif writes for it in a HEIC or an AVIF. A picture with an alpha
/// channel keeps it.
QByteArray bytesFoto(const QImage& imagen, FormatoPrueba formato, int orientacion = 1, int calidad = 90);

/// The same, written to `ruta`; false on failure.
bool guardaFoto(const QImage& imagen, FormatoPrueba formato, const QString& ruta, int orientacion = 1,
                int calidad = 90);

/// A HEIC as phones store one: the picture cut into square tiles of `lado`
/// pixels, each coded as a picture of its own (the last column and row
/// padded past the picture's edge), put together by a grid item that gives
/// the picture's own size. Empty on failure or without a HEVC encoder.
QByteArray bytesHEICEnTeselas(const QImage& imagen, int lado = 512, int calidad = 80);

/// Puts an EXIF block holding only an orientation into the bytes of a PNG
/// (a chunk after the header) or of a WebP (made an extended WebP with an
/// EXIF chunk). Empty when the bytes are neither.
QByteArray conOrientacionExif(const QByteArray& foto, int orientacion);

/// A damaged copy of a photo: what was done to it, its bytes, and part of
/// the message the game gives for it.
struct FotoDanada
{
    std::string nombre;
    QByteArray bytes;
    std::string causa;
};

/// Damaged copies of a good photo of the format (`buena`, a whole file as
/// bytesFoto makes it): empty; cut after the signature, in the middle and
/// one byte short; the part describing the picture broken where the format
/// puts it; data its decoder refuses; a huge size declared. Empty when the
/// bytes are not of the format.
std::vector<FotoDanada> fotosDanadas(FormatoPrueba formato, const QByteArray& buena);

/// Writes bytes to a file; false on failure.
bool escribeBytes(const QString& ruta, const QByteArray& datos);

} // namespace tes::prueba
