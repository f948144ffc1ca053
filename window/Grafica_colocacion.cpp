// SPDX-License-Identifier: GPL-3.0-or-later
// Placement feedback: borders, sizes, markers and the remaining count, as
// the scene has them.
#include "window/Teselario.h"

namespace tes {

void Teselario::dibujaTablero()
{
    form_.Picture1->dibuja(escena());
}

void Teselario::Grafica_colocacion()
{
    // A piece at home fills its slot without a frame, so neighbours join;
    // the board draws only what changed.
    dibujaTablero();
    form_.Label1->caption(textoQuedan(tablero_));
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
