// SPDX-License-Identifier: GPL-3.0-or-later
// Placement feedback: borders, sizes, markers and the remaining count.
#include "app/principal/Teselario.h"

namespace tes {


void Teselario::Grafica_colocacion()
{
    FormTeselario& f = form_;
    EstadoJuego& e = estado_;
    const bool marcar = f.Mal_colocados->marcado();
    // A home piece covers its whole slot, with no gap to its neighbours.
    const Twips ancho = diseno_.casa.ancho;
    const Twips alto = diseno_.casa.alto;

    e.Colocadas = cuentaColocadas(e);
    for (std::int16_t k = 0; k <= e.Ultima_pieza; ++k) {
        Imagen& pieza = f.Image1(k);
        Forma& marca = f.Shape2(k);
        if (e.enCasa(k)) {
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
