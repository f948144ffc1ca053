// SPDX-License-Identifier: GPL-3.0-or-later
// The game's layout: the literal proportions of the window, the board, the
// labels and the pieces, with every value as the toolkit applies it.
#include "engine/Diseno.h"

#include <cmath>

namespace tes {

namespace {

struct Divisores
{
    double imagenAncho, imagenAlto;  // piece image: a little smaller than the slot
    double columnas, filas;          // slot pitch
};

Divisores divisores(std::uint8_t nivel, bool horizontal)
{
    switch (nivel) {
    case 0: return horizontal ? Divisores{4.2, 3.2, 4, 3} : Divisores{3.2, 4.2, 3, 4};
    case 1: return horizontal ? Divisores{8.2, 6.2, 8, 6} : Divisores{6.2, 8.2, 6, 8};
    default: return horizontal ? Divisores{16.5, 12.4, 16, 12} : Divisores{12.4, 16.5, 12, 16};
    }
}

// A value given to the toolkit (single precision) and read back.
struct Aplica
{
    Twips tpp;
    Twips operator()(double v) const { return aPixelEntero(static_cast<Twips>(v), tpp); }
};

} // namespace

Tamano tamanoVentanaPrincipal(Twips anchoPantalla, Twips altoPantalla, bool horizontal)
{
    const double SW = anchoPantalla;
    const double SH = altoPantalla;
    return {static_cast<Twips>(SW / (horizontal ? 1.2 : 1.6)), static_cast<Twips>(SH / 1.05)};
}

DisenoTablero disenaTablero(Tamano ventana, bool horizontal, std::uint8_t nivel, Twips anchoLabel2,
                            Twips twipsPorPixel)
{
    const Aplica a{twipsPorPixel};
    DisenoTablero d;
    Tamano& b = d.tablero;
    auto& l = d.etiquetas;
    if (horizontal) {
        // Labels in a row under the board.
        b = {a(ventana.ancho / 1.01), a(ventana.alto / 1.2)};
        l[0].izquierda = a(b.ancho / 10.0);
        l[1].izquierda = a(b.ancho / 3.0);
        l[2].izquierda = a(double(b.ancho) / 3.0 + anchoLabel2);
        l[3].izquierda = a(b.ancho / 1.5);
        l[0].arriba = a((double(ventana.alto) - b.alto) / 4.0 + b.alto);
        l[1].arriba = l[2].arriba = l[3].arriba = l[0].arriba;
    } else {
        // Labels in a column right of the board.
        b = {a(ventana.ancho / 1.2), a(ventana.alto / 1.08)};
        l[0].izquierda = a((double(ventana.ancho) - b.ancho) / 5.0 + b.ancho);
        l[1].izquierda = l[0].izquierda;
        l[2].izquierda = a(double(anchoLabel2) + l[1].izquierda);
        l[3].izquierda = l[0].izquierda;
        l[0].arriba = a(b.alto / 10.0);
        l[1].arriba = a(b.alto / 3.0);
        l[2].arriba = l[1].arriba;
        l[3].arriba = a(b.alto / 1.5);
    }

    // The 12-piece board takes whole twips for its pieces.
    const Divisores div = divisores(nivel, horizontal);
    const double BW = b.ancho;
    const double BH = b.alto;
    d.pieza.ancho = a(nivel == 0 ? std::floor(BW / div.imagenAncho) : BW / div.imagenAncho);
    d.pieza.alto = a(nivel == 0 ? std::floor(BH / div.imagenAlto) : BH / div.imagenAlto);
    d.Ancho_pieza = static_cast<std::int16_t>(std::floor(BW / div.columnas));
    d.Alto_pieza = static_cast<std::int16_t>(std::floor(BH / div.filas));

    // Neighbours at home overlap by 2x + 1 twips (their places are
    // (pitch - x) * x), less than a pixel near the top left corner. The
    // toolkit rounds each place and size to whole pixels on its own, which
    // could open a one-pixel gap there that shows the board through a solved
    // picture. A home piece's size rounded up to whole pixels keeps every
    // overlap: round(place) + ceil(pitch) >= round(place + pitch), which is
    // past the next piece's rounded place.
    d.casa = {aPixelEnteroArriba(d.Ancho_pieza, twipsPorPixel), aPixelEnteroArriba(d.Alto_pieza, twipsPorPixel)};
    return d;
}

Punto sitioCasilla(const DisenoTablero& d, std::uint8_t columnas, std::int16_t k, Twips twipsPorPixel)
{
    const int x = k % columnas;
    const int y = k / columnas;
    return {aPixelEntero(static_cast<Twips>((d.Ancho_pieza - x) * x), twipsPorPixel),
            aPixelEntero(static_cast<Twips>((d.Alto_pieza - y) * y), twipsPorPixel)};
}

Tamano tamanoMuestra(Twips anchoPantalla, Twips altoPantalla, bool horizontal, bool grande)
{
    const double SW = anchoPantalla;
    const double SH = altoPantalla;
    const double divisorAncho = horizontal ? (grande ? 2 : 4) : (grande ? 4 : 8);
    return {static_cast<Twips>(SW / divisorAncho), static_cast<Twips>(SH / (grande ? 2 : 4))};
}

Tamano imagenMuestra(Tamano ventana, bool grande, Twips twipsPorPixel)
{
    const Aplica a{twipsPorPixel};
    return {a(ventana.ancho / 1.015), a(ventana.alto / (grande ? 1.08 : 1.17))};
}

} // namespace tes
