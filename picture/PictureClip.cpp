// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureClip.h"

#include "platform/Plataforma.h"

#include <algorithm>
#include <cstdint>

namespace tes {

namespace {
// Fits a pixel size into the control's 16-bit range: a width of 40000 gives 32767, and a negative
// one gives 0.
std::int16_t a16(int v)
{
    return static_cast<std::int16_t>(std::clamp(v, 0, 32767));
}
} // namespace

std::int16_t PictureClip::Width() const
{
    return a16(picture_.ancho());
}

std::int16_t PictureClip::Height() const
{
    return a16(picture_.alto());
}

Dibujo PictureClip::GraphicCell(int i) const
{
    if (picture_.vacio())
        throw ErrorPlataforma("No hay ninguna imagen para recortar");
    // The grid must contain i: with 4 columns and 3 rows, indices 0 to 11 pass and 12 throws.
    if (cols_ < 1 || rows_ < 1 || i < 0 || i >= cols_ * rows_)
        throw ErrorPlataforma("Índice de celda fuera del intervalo");
    return picture_.vista(rectCelda(picture_.ancho(), picture_.alto(), cols_, rows_, i));
}

} // namespace tes
