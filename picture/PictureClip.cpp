// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureClip.h"

#include "app/plataforma/Plataforma.h"

#include <algorithm>
#include <cstdint>

namespace tes {

namespace {
int borde(int tamano, int k, int cuenta)
{
    return static_cast<int>(static_cast<std::int64_t>(tamano) * k / cuenta);
}

std::int16_t a16(int v)
{
    return static_cast<std::int16_t>(std::clamp(v, 0, 32767));
}
} // namespace

RectPixeles rectCelda(int anchoDibujo, int altoDibujo, int columnas, int filas, int i)
{
    const int c = i % columnas;
    const int f = i / columnas;
    const int x0 = borde(anchoDibujo, c, columnas);
    const int x1 = borde(anchoDibujo, c + 1, columnas);
    const int y0 = borde(altoDibujo, f, filas);
    const int y1 = borde(altoDibujo, f + 1, filas);
    return {x0, y0, x1 - x0, y1 - y0};
}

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
    if (cols_ < 1 || rows_ < 1 || i < 0 || i >= cols_ * rows_)
        throw ErrorPlataforma("Índice de celda fuera del intervalo");
    return picture_.vista(rectCelda(picture_.ancho(), picture_.alto(), cols_, rows_, i));
}

} // namespace tes
