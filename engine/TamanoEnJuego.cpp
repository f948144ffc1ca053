// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TamanoEnJuego.h"

#include <algorithm>
#include <cmath>

namespace tes {

TamanoPixeles tamanoEnJuego(TamanoPixeles dibujo, TamanoPixeles pantalla)
{
    const double limiteAncho = 2.0 * pantalla.ancho;
    const double limiteAlto = 2.0 * pantalla.alto;
    if (pantalla.ancho <= 0 || pantalla.alto <= 0 || dibujo.ancho <= 0 || dibujo.alto <= 0
        || (dibujo.ancho <= limiteAncho && dibujo.alto <= limiteAlto))
        return dibujo;
    const double escala = std::min(limiteAncho / dibujo.ancho, limiteAlto / dibujo.alto);
    TamanoPixeles r{std::max(1, static_cast<int>(std::lround(dibujo.ancho * escala))),
                    std::max(1, static_cast<int>(std::lround(dibujo.alto * escala)))};
    // Rounding may make a nearly square picture square, or square one
    // oblong: the orientation decides the grid, so it is kept.
    if (dibujo.ancho == dibujo.alto)
        r.ancho = r.alto = std::min(r.ancho, r.alto);
    else if (dibujo.ancho > dibujo.alto && r.ancho <= r.alto)
        r.ancho = r.alto + 1;
    else if (dibujo.ancho < dibujo.alto && r.alto <= r.ancho)
        r.alto = r.ancho + 1;
    return r;
}

TamanoPixeles aOctavos(TamanoPixeles dibujo, int octavos)
{
    return {(dibujo.ancho * octavos + 7) / 8, (dibujo.alto * octavos + 7) / 8};
}

int octavosEnJuego(TamanoPixeles dibujo, TamanoPixeles tope)
{
    const auto orientacion = [](TamanoPixeles t) { return (t.ancho > t.alto) - (t.ancho < t.alto); };
    // Below a half the decoder's scaling blurs fine detail and colour edges
    // more than a smooth scaling does: from there on the rest is scaled.
    for (int octavos = 8; octavos >= 4; --octavos) {
        const TamanoPixeles t = aOctavos(dibujo, octavos);
        if (t.ancho <= tope.ancho && t.alto <= tope.alto && orientacion(t) == orientacion(dibujo))
            return octavos;
    }
    return 0;
}

TamanoPixeles tamanoFotoEnJuego(TamanoPixeles dibujo, TamanoPixeles pantalla)
{
    const TamanoPixeles tope = tamanoEnJuego(dibujo, pantalla);
    const int octavos = octavosEnJuego(dibujo, tope);
    return octavos > 0 ? aOctavos(dibujo, octavos) : tope;
}

} // namespace tes
