// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a new game: layout, deal, placement, clock.
#include "window/Teselario.h"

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

    Crea_patron();

    tablero_ = nuevaPartida(estado_.Nivel, estado_.Orientacion, generador_);
    // The pieces are cells of the picture in play, cut once here: an
    // exchange only changes which cell a slot shows.
    if (PictureClip1_.Picture().vacio())
        throw ErrorPlataforma("No hay ninguna imagen para recortar");
    f.Picture1->imagen(PictureClip1_.Picture(), PictureClip1_.Cols(), PictureClip1_.Rows());

    f.Label1->caption("");
    f.Label4->caption(textoDistancia(interfaz_));

    // The clock starts from 0; its label keeps the last game's time until
    // the first tick.
    f.Timer1->intervalo(1000);
    reloj_ = relojDeNuevaPartida(reloj_);
    f.Label2->visible(true);

    Grafica_colocacion();
    reiniciaTeclado();
}

} // namespace tes
