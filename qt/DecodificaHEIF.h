// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <string>

namespace tes {

/// Decodes the primary picture of a HEIF file (HEIC or AVIF) with libheif,
/// upright: libheif applies the file's own rotation, mirroring and crop as
/// it decodes. The result holds 32-bit pixels (Format_RGB32); a picture
/// with transparency is laid over white, as a print of it would show; one
/// of more than 8 bits a channel is brought down to 8. `ruta` names the
/// file in messages.
///
/// Throws ErrorPlataforma with the message for the player (textoNoSeCarga)
/// when libheif refuses the data, when this system has no decoder for the
/// picture's codec, and for a picture above the maximum size (from its
/// header, before decoding); throws DecodificacionAbandonada soon after
/// `abandono` is set: libheif reads each tile's data as it decodes it, and
/// once abandoned nothing more is handed to it.
QImage decodificaHEIF(const QByteArray& datos, const std::string& ruta, const std::atomic<bool>* abandono = nullptr);

} // namespace tes
