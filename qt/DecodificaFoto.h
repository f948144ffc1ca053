// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RevisionFoto.h"

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>

#include <atomic>
#include <string>

namespace tes {

/// A PNG, WebP, HEIC or AVIF photo decoded whole into 32-bit pixels
/// (Format_RGB32), with the turn and mirroring its file asks for still to
/// do: a PNG's or WebP's EXIF orientation (the toolkit's readers leave it);
/// none for HEIF, whose decoder has already turned it.
struct FotoDecodificada
{
    QImage imagen;
    QImageIOHandler::Transformations orientacion = QImageIOHandler::TransformationNone;
};

/// The turn and mirroring an EXIF orientation (1..8) asks for, as the
/// toolkit's JPEG reader reads them; none for 0 or any other value.
QImageIOHandler::Transformations transformacionExif(int orientacion);

/// Decodes the bytes of a PNG, WebP, HEIC or AVIF file: PNG and WebP
/// through the toolkit's readers, HEIC and AVIF through libheif
/// (decodificaHEIF). The file's parts are walked first (recorreFoto): bytes
/// that are not the format's layout, a file cut short and one declaring a
/// picture above the maximum size never reach a decoder. A picture with
/// transparency is laid over white. `ruta` names the file in messages.
///
/// Throws ErrorPlataforma with the message for the player (textoNoSeCarga)
/// for all of those, when the decoder refuses the data and when this system
/// has no decoder for the format; throws DecodificacionAbandonada soon
/// after `abandono` is set: the bytes stop reaching the decoder (a PNG
/// between its rows, a HEIF between its tiles), and nothing is done once it
/// returns.
FotoDecodificada decodificaFoto(const std::string& bytes, FormatoFoto formato, const std::string& ruta,
                                const std::atomic<bool>* abandono = nullptr);

} // namespace tes
