// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Listas.h"

#include <QByteArray>
#include <QImageIOHandler>
#include <QSize>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace tes {

/// What a JPEG's markers before its first scan tell without decoding it:
/// the picture's size as stored (its frame header), where the thumbnail
/// the camera stored in the EXIF block lies among the file's bytes (none
/// when there is no such thumbnail), and how many bytes the markers take.
struct CabeceraJPEG
{
    QSize guardado;
    std::size_t inicioMiniatura = 0;
    std::size_t largoMiniatura = 0;
    std::size_t largo = 0;
};

/// How far a look at a JPEG's first bytes got.
enum class LecturaCabecera {
    Completa,     // the first scan's header was reached, after the frame header
    FaltanDatos,  // the bytes stop before it: more of the file is needed
    NoValida,     // not a JPEG's marker layout
};

/// Walks the markers of the JPEG in `datos` (the first `largo` bytes of a
/// file) up to its first scan, reading the EXIF block on the way.
LecturaCabecera leeCabeceraJPEG(const unsigned char* datos, std::size_t largo, CabeceraJPEG& cabecera);

/// The address the desktop's shared thumbnail cache files a picture
/// under: "file://" and its absolute path, percent-encoded.
QByteArray uriDeArchivo(const std::string& ruta);

/// A preview of the JPEG photo at `ruta`, its longer side `ladoMaximo`,
/// from a smaller picture already made of it: the desktop's shared
/// thumbnail cache (an entry for this very file as it is now, stored with
/// a known turn), else the thumbnail in the photo's EXIF block when it is
/// big enough. Both must show the photo's proportions. The size of the
/// whole picture upright comes from the photo's header. Nothing when
/// neither will do, or when the file is not a regular file with a JPEG's
/// signature: the photo is then decoded. Files are opened without waiting
/// and refused unless they are regular files. Throws
/// DecodificacionAbandonada soon after `abandono` is set.
std::optional<DibujoCargado> vistaDeMiniatura(const std::string& ruta, int ladoMaximo,
                                              const std::atomic<bool>* abandono);

/// The size of a picture whose longer side is brought down to `ladoMaximo`
/// (as every preview is), never below a pixel.
QSize tamanoEscalado(QSize tamano, int ladoMaximo);

} // namespace tes
