// SPDX-License-Identifier: GPL-3.0-or-later
// Placement feedback: borders, sizes, markers and the remaining count.
#include "app/Teselario.h"

#include <cmath>

namespace tes {

namespace {

// A size in twips rounded up to whole pixels.
Twips pixelesEnterosArriba(Twips v, Twips twipsPorPixel)
{
    return static_cast<Twips>(std::ceil(v / twipsPorPixel)) * twipsPorPixel;
}

} // namespace

void Teselario::Grafica_colocacion()
{
    FormTeselario& f = form_;
    EstadoJuego& e = estado_;
    const bool marcar = f.Mal_colocados->marcado();
    // Neighbours at home overlap by 2x + 1 twips (their places are
    // (pitch - x) * x), less than a pixel near the top left corner. The
    // toolkit rounds each place and size to whole pixels on its own, which
    // could open a one-pixel gap there that shows the board through a solved
    // picture. A home piece's size rounded up to whole pixels keeps every
    // overlap: round(place) + ceil(pitch) >= round(place + pitch), which is
    // past the next piece's rounded place.
    const Twips ancho = pixelesEnterosArriba(e.Ancho_pieza, plataforma_.twipsPorPixel());
    const Twips alto = pixelesEnterosArriba(e.Alto_pieza, plataforma_.twipsPorPixel());

    e.Colocadas = 0;
    for (std::int16_t k = 0; k <= e.Ultima_pieza; ++k) {
        Imagen& pieza = f.Image1(k);
        Forma& marca = f.Shape2(k);
        if (e.Contenido[k] == e.Correcta[k]) {
            ++e.Colocadas;
            if (marca.visible())
                marca.visible(false);
            pieza.borde(false);
            // A piece at home grows to the full pitch, so neighbours join.
            // The size read back is in whole pixels: compare it with the
            // size as the toolkit applies it, or every repaint would size
            // every home piece again.
            if (pieza.ancho() != ancho || pieza.alto() != alto) {
                pieza.ancho(ancho);
                pieza.alto(alto);
            }
        } else {
            pieza.borde(true);
            if (marcar) {
                if (!marca.visible()) {
                    marca.visible(true);
                    marca.alFrente();
                }
            } else if (marca.visible()) {
                marca.visible(false);
            }
        }
    }
    f.Label1->caption("Quedan " + std::to_string(e.Ultima_pieza + 1 - e.Colocadas));
}

void Teselario::Mal_colocados_Click()
{
    if (!estado_.Partida_iniciada)
        return;
    form_.Mal_colocados->marcado(!form_.Mal_colocados->marcado());
    Grafica_colocacion();
}

void Teselario::Distancia_Click()
{
    form_.Distancia->marcado(!form_.Distancia->marcado());
}

} // namespace tes
