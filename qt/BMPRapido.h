// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

namespace tes {

/// Writes a rectangle of a 32-bit picture as an uncompressed 24-bit Windows
/// bitmap, row by row, without an intermediate copy of the picture.
/// Returns an empty text on success, else the reason (Spanish).
QString guardaBMP24(const QImage& imagen, const QRect& rect, const QString& ruta);

/// Reads an uncompressed 24-bit Windows bitmap straight into a 32-bit
/// picture. Nothing when the file is some other kind of bitmap (the
/// caller's general reader handles it); throws ErrorPlataforma when it is
/// such a bitmap but cut short or too large.
std::optional<QImage> leeBMP24(const QString& ruta, long long maximoPixeles);

} // namespace tes
