// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a new game: layout, deal, placement, clock.
#include "app/principal/Teselario.h"

#include "engine/Reparto.h"

namespace tes {

void Teselario::Comenzar_Click()
{
    FormTeselario& f = form_;

    estado_.Partida_iniciada = true;
    interfaz_ = interfazDeNuevaPartida(interfaz_);

    // The sample window, unless the player minimised it.
    if (!muestraMinimizada())
        mostrarMuestraElegida();

    // Member 0 gets the border first, so the new members copy it.
    f.Image1(0).borde(true);
    f.Shape1->visible(false);
    f.Shape2(0).visible(false);
    Crea_patron();

    tablero_ = nuevaPartida(estado_.Nivel, estado_.Orientacion, generador_);
    const Escena vista = escena();
    for (std::int16_t k = 0; k <= tablero_.Ultima_pieza(); ++k)
        f.Image1(k).picture(PictureClip1_.GraphicCell(vista.Image1[k].celda));

    f.Label1->caption("");
    f.Label4->caption(vista.Label4);

    for (std::int16_t k = 0; k <= tablero_.Ultima_pieza(); ++k) {
        const Punto sitio = vista.Image1[k].sitio;
        Imagen& pieza = f.Image1(k);
        pieza.izquierda(sitio.izquierda);
        pieza.arriba(sitio.arriba);
        pieza.visible(true);
        Forma& marca = f.Shape2(k);
        marca.arriba(vista.Shape2[k].sitio.arriba);
        marca.izquierda(vista.Shape2[k].sitio.izquierda);
    }

    // The clock starts from 0; its label keeps the last game's time until
    // the first tick.
    f.Timer1->intervalo(1000);
    reloj_ = relojDeNuevaPartida(reloj_);
    f.Label2->visible(true);

    Grafica_colocacion();
    reiniciaTeclado();
}

} // namespace tes
