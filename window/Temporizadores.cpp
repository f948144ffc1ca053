// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock, the two flashes and the announcement of a solved board.
#include "window/Teselario.h"

namespace tes {

void Teselario::Timer1_Timer()
{
    // acerca_ is null until preparaVentanas makes the About box, so it counts as not visible then.
    const bool acercaVisible = acerca_ && acerca_->ventana().visible();
    reloj_ = ticReloj(reloj_, acercaVisible, ventana().estado() == EstadoVentana::Minimizada, tablero_.Terminado());
    form_.Label3->caption(textoTiempo(reloj_));
}

void Teselario::destello(int cual)
{
    FormTeselario& f = form_;
    const TicDestello tic = ticDestello(interfaz_, cual);
    interfaz_ = tic.interfaz;
    dibujaTablero();
    // While the scene shows this flash's face, the timer stays as it is; otherwise it runs only
    // while that flash is still active.
    if (caraEscena(interfaz_, diseno_, cual).visible)
        return;
    (cual == 0 ? f.Timer2 : f.Timer3)->habilitado(interfaz_.destellos[cual].activo);
    // Only the first flash, once it ends on a solved board, announces the end; Regalo_posible is
    // cleared before Coge_regalo, so one gift per chance.
    if (cual == 0 && tic.acabado && tablero_.Terminado()) {
        plataforma_.mensaje(textoFinal(reloj_), "SE ACABO", IconoMensaje::Exclamacion);
        if (estado_.Regalo_posible) {
            estado_.Regalo_posible = false;
            Coge_regalo();
        }
    }
}

void Teselario::Timer2_Timer()
{
    destello(0);
}

void Teselario::Timer3_Timer()
{
    destello(1);
}

} // namespace tes
