// SPDX-License-Identifier: GPL-3.0-or-later
// Placement feedback: borders, sizes, markers and the remaining count, as
// the scene has them.
#include "app/principal/Teselario.h"

namespace tes {

void Teselario::Grafica_colocacion()
{
    FormTeselario& f = form_;
    const Escena vista = escena();
    for (std::int16_t k = 0; k <= tablero_.Ultima_pieza(); ++k) {
        const PiezaEscena& p = vista.Image1[k];
        const bool marcada = vista.Shape2[k].visible;
        Imagen& pieza = f.Image1(k);
        Forma& marca = f.Shape2(k);
        if (!marcada && marca.visible())
            marca.visible(false);
        pieza.borde(p.borde);
        // A piece that comes home grows to the full pitch, so neighbours
        // join. The size read back is in whole pixels, as the scene's is:
        // only a size that changed is written, or every repaint would size
        // every home piece again.
        if (pieza.ancho() != p.tamano.ancho || pieza.alto() != p.tamano.alto) {
            pieza.ancho(p.tamano.ancho);
            pieza.alto(p.tamano.alto);
        }
        if (marcada && !marca.visible()) {
            marca.visible(true);
            marca.alFrente();
        }
    }
    f.Label1->caption(vista.Label1);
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
