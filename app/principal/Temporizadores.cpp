// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock, the two flashes and the announcement of a solved board.
#include "app/principal/Teselario.h"

#include "engine/Reloj.h"

namespace tes {

void Teselario::Timer1_Timer()
{
    // When acerca_ is empty, the about window counts as not visible.
    const bool acercaVisible = acerca_ && acerca_->ventana().visible();
    // tiempoTrasTic is given the old time and three flags: about window shown, main window
    // minimised, game over. It returns the new time.
    estado_.Tiempo_juego = tiempoTrasTic(estado_.Tiempo_juego, acercaVisible,
                                         ventana().estado() == EstadoVentana::Minimizada, estado_.Terminado);
    form_.Label3->caption(formatoHMS(estado_.Tiempo_juego));
}

void Teselario::destello(bool primero)
{
    FormTeselario& f = form_;
    // This is a reference, so the increment below changes the flash's counter in estado_ itself.
    std::int16_t& fotograma = primero ? estado_.Fotograma : estado_.Fotograma2;
    Imagen& cara = *f.Image2[primero ? 4 : 5];
    ++fotograma;
    // From a counter of 0, three ticks show Image2[1], Image2[2] and Image2[3]. The fourth tick
    // hides the face and stops this flash's timer.
    if (fotograma < 4) {
        cara.visible(true);
        cara.picture(f.Image2[fotograma]->picture());
        cara.alFrente();
        cara.refresca();
        return;
    }
    cara.visible(false);
    (primero ? f.Timer2 : f.Timer3)->habilitado(false);
    // Only the first flash announces a finished game.
    if (primero && estado_.Terminado) {
        plataforma_.mensaje("Los has colocado todos en " + formatoHMS(estado_.Tiempo_juego), "SE ACABO",
                            IconoMensaje::Exclamacion);
        if (estado_.Regalo_posible) {
            // The flag is cleared before Coge_regalo is called, so the gift is taken at most once.
            estado_.Regalo_posible = false;
            Coge_regalo();
        }
    }
}

void Teselario::Timer2_Timer()
{
    destello(true);
}

void Teselario::Timer3_Timer()
{
    destello(false);
}

} // namespace tes
