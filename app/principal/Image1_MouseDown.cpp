// SPDX-License-Identifier: GPL-3.0-or-later
// A mouse button going down on a piece: the engine says what the press
// means and what the board and the player's view become; the window shows
// it.
#include "app/principal/Teselario.h"

#include "engine/Jugada.h"

namespace tes {

void Teselario::iniciaDestello(int cual, std::int16_t k)
{
    FormTeselario& f = form_;
    interfaz_ = empiezaDestello(interfaz_, cual, piezaEscena(tablero_, diseno_, k, plataforma_.twipsPorPixel()).sitio);
    (cual == 0 ? f.Timer2 : f.Timer3)->habilitado(interfaz_.destellos[cual].activo);
    const CaraEscena cara = caraEscena(interfaz_, diseno_, cual);
    Imagen& imagen = *f.Image2[4 + cual];
    imagen.izquierda(cara.sitio.izquierda);
    imagen.arriba(cara.sitio.arriba);
}

void Teselario::Image1_MouseDown(std::int16_t Index, std::int16_t Button, std::int16_t, float, float)
{
    FormTeselario& f = form_;
    const Jugada jugada = interpretaPulsacion(tablero_, interfaz_, Index, Button);
    const ResultadoJugada r = ejecutaJugada(tablero_, interfaz_, jugada);
    tablero_ = r.tablero;
    interfaz_ = r.interfaz;

    switch (jugada.tipo) {
    case TipoJugada::AlternarMuestra:
        if (interfaz_.Muestra_pedida)
            mostrarMuestraElegida();
        else
            Oculta_muestra();
        return;
    case TipoJugada::Coger: {
        const FormaEscena marco = marcoPiezaCogida(tablero_, interfaz_, diseno_, plataforma_.twipsPorPixel());
        f.Shape1->arriba(marco.sitio.arriba);
        f.Shape1->izquierda(marco.sitio.izquierda);
        f.Shape1->visible(marco.visible);
        f.Shape1->alFrente();
        break;
    }
    case TipoJugada::Intercambiar: {
        // The two slots exchange pictures through the spare image: each
        // keeps the cell picture it was given, so nothing is cut again.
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
        iniciaDestello(0, *r.destello);
    if (r.destello2)
        iniciaDestello(1, *r.destello2);
    if (r.distancia) {
        // The read-out follows the check mark as it is at this exchange.
        interfaz_.distancia = f.Distancia->marcado() ? r.distancia : std::nullopt;
        f.Label4->caption(textoDistancia(interfaz_));
        Grafica_colocacion();
    }
    anunciaCasillaEnfocada();
}

} // namespace tes
