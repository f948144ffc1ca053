// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a new game: layout, shuffle, placement, clock.
#include "app/principal/Teselario.h"

#include "engine/Diseno.h"
#include "engine/Reparto.h"

namespace tes {

void Teselario::Comenzar_Click()
{
    FormTeselario& f = form_;
    EstadoJuego& e = estado_;

    e.Terminado = false;
    e.Partida_iniciada = true;
    e.Pieza_cogida = false;

    // The sample window, unless the player minimised it.
    if (!muestraMinimizada())
        mostrarMuestraElegida();

    // Member 0 gets the border first, so the new members copy it.
    f.Image1(0).borde(true);
    f.Shape1->visible(false);
    f.Shape2(0).visible(false);
    Crea_patron();

    tablero() = reparte(tablero(), generador_);
    for (std::int16_t k = 0; k <= e.Ultima_pieza; ++k)
        f.Image1(k).picture(PictureClip1_.GraphicCell(e.Contenido[k]));

    f.Label1->caption("");
    f.Label4->caption("");

    const Twips tpp = plataforma_.twipsPorPixel();
    for (std::int16_t k = 0; k <= e.Ultima_pieza; ++k) {
        const Punto sitio = sitioCasilla(diseno_, e.Columnas, k, tpp);
        Imagen& pieza = f.Image1(k);
        pieza.izquierda(sitio.izquierda);
        pieza.arriba(sitio.arriba);
        pieza.visible(true);
        Forma& marca = f.Shape2(k);
        marca.arriba(pieza.arriba());
        marca.izquierda(pieza.izquierda());
    }

    // The clock starts from 0.
    f.Timer1->intervalo(1000);
    e.Tiempo_juego = 0;
    f.Label2->visible(true);

    Grafica_colocacion();
    reiniciaTeclado();
}

} // namespace tes
