// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"

#include <QIcon>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

#include <string>

namespace tes {

/// Largest picture accepted, in pixels: photos of about 100 megapixels.
inline constexpr long long maximoPixelesDibujo = 100LL * 1024 * 1024;

/// Raises Qt's decoding allocation limit so that pictures up to the
/// maximum decode (once per process).
void preparaLecturaDibujos();

/// Throws ErrorPlataforma when a picture of the given stored size (as read
/// from its header; an invalid size passes) is above the maximum.
void compruebaTamanoDibujo(QSize tamano, const QString& nombre);

/// A picture as stored, turned and mirrored as `t` says.
QImage derecha(QImage imagen, QImageIOHandler::Transformations t);

/// Loads a bitmap or a photo file (JPEG, PNG, WebP, HEIC, AVIF), upright as
/// its EXIF orientation or HEIF rotation says.
/// Throws ErrorPlataforma with a Spanish description; a picture above the
/// maximum is refused from its header, before decoding.
Dibujo cargaDibujoArchivo(const std::string& ruta);

/// Saves the pixels a picture shows as a 32-bit Windows bitmap.
void guardaDibujoBMP(const Dibujo& dibujo, const std::string& ruta);

/// A picture built into the program; empty when it is missing.
Dibujo dibujoDeRecursos(DibujoIncorporado cual);

/// A window icon built into the program; null when it is missing.
QIcon iconoVentana(IconoVentana cual);

} // namespace tes
