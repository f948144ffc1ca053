// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace tes {

/// Writes a rectangle of a 32-bit picture as an uncompressed 32-bit Windows
/// bitmap: the picture's own bytes, row by row, with no conversion and no
/// intermediate copy. Never through a link or into a special file; a
/// write that fails half way leaves no file at the name.
/// Returns an empty text on success, else the reason (Spanish).
QString guardaBMP32(const QImage& imagen, const QRect& rect, const QString& ruta);

/// Writes a picture of ancho x alto handed over a band of rows at a time
/// (top rows first) as the same bitmap guardaBMP32 writes, without ever
/// holding all of it: `produce(entrega)` calls entrega(filas, primera, n,
/// paso) for each band of 32-bit pixels and returns whether the picture was
/// made whole. Then the file is read back and must give exactly the bytes
/// handed over. Returns an empty text on success, "-" when `produce` failed
/// (nothing is left at the name then), else the reason (Spanish).
QString guardaBMP32EnFranjas(
    int ancho, int alto, const QString& ruta,
    const std::function<bool(const std::function<bool(const uchar*, int, int, qsizetype)>& entrega)>& produce);

/// True when the file is an uncompressed 32-bit Windows bitmap holding
/// exactly the pixels of that rectangle of an opaque 32-bit picture.
bool mismoBMP32(const QString& ruta, const QImage& imagen, const QRect& rect);

/// Reads an uncompressed 24- or 32-bit Windows bitmap straight into a
/// 32-bit picture. Nothing when the file is some other kind of bitmap (the
/// caller's general reader handles it); throws ErrorPlataforma when it is
/// such a bitmap but cut short or too large.
std::optional<QImage> leeBMP(const QString& ruta, long long maximoPixeles);

} // namespace tes
