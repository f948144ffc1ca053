// SPDX-License-Identifier: GPL-3.0-or-later
// A mouse button going down on a piece: the board says what the press
// means; the window shows it.
#include "app/principal/Teselario.h"

#include "engine/Jugada.h"

namespace tes {

void Teselario::iniciaDestello(bool primero, std::int16_t k)
{
    FormTeselario& f = form_;
    (primero ? estado_.Fotograma : estado_.Fotograma2) = 0;
    (primero ? f.Timer2 : f.Timer3)->habilitado(true);
    Imagen& cara = *f.Image2[primero ? 4 : 5];
    cara.izquierda(f.Image1(k).izquierda());
    cara.arriba(f.Image1(k).arriba());
}

void Teselario::Image1_MouseDown(std::int16_t Index, std::int16_t Button, std::int16_t, float, float)
{
    FormTeselario& f = form_;
    const Jugada jugada = interpretaPulsacion(tablero(), Index, Button);
    if (jugada.tipo == TipoJugada::AlternarMuestra) {
        estado_.Muestra_pedida = !estado_.Muestra_pedida;
        if (estado_.Muestra_pedida)
            mostrarMuestraElegida();
        else
            Oculta_muestra();
        return;
    }
    const ResultadoJugada r = ejecutaJugada(tablero(), jugada);
    tablero() = r.tablero;

    switch (jugada.tipo) {
    case TipoJugada::Coger: {
        Imagen& pieza = f.Image1(jugada.casilla);
        f.Shape1->arriba(pieza.arriba());
        f.Shape1->izquierda(pieza.izquierda());
        f.Shape1->visible(true);
        f.Shape1->alFrente();
        break;
    }
    case TipoJugada::Intercambiar: {
        // The two slots exchange pictures through the spare image.
        const std::int16_t i = jugada.casilla;
        const std::int16_t s = jugada.desde;
        f.Shape1->visible(false);
        f.Copia_Imagen->picture(f.Image1(i).picture());
        f.Image1(i).picture(f.Image1(s).picture());
        f.Image1(s).picture(f.Copia_Imagen->picture());
        break;
    }
    default:
        break;
    }

    if (r.destello)
        iniciaDestello(true, *r.destello);
    if (r.destello2)
        iniciaDestello(false, *r.destello2);
    if (r.distancia) {
        f.Label4->caption(f.Distancia->marcado() ? "Distancia " + std::to_string(*r.distancia) : std::string());
        Grafica_colocacion();
    }
    anunciaCasillaEnfocada();
}

} // namespace tes
