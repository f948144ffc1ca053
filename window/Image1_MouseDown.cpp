// SPDX-License-Identifier: GPL-3.0-or-later
// A mouse button going down on the board: the slot under the point takes
// it; the engine says what the press means and what the board and the
// player's view become; the window shows it.
#include "window/Teselario.h"

#include "engine/Jugada.h"

namespace tes {

void Teselario::Picture1_MouseDown(std::int16_t Button, std::int16_t Shift, Punto punto)
{
    // The piece under the point takes the press: markers, frames and
    // flashes let it through, the gaps between pieces away from home and
    // the board around them take none.
    const Twips tpp = plataforma_.twipsPorPixel();
    const auto k = casillaEn(tablero_, diseno_, punto, tpp);
    if (!k)
        return;
    const Punto sitio = piezaEscena(tablero_, diseno_, *k, tpp).sitio;
    sigueRaton(*k);
    Image1_MouseDown(*k, Button, Shift, punto.izquierda - sitio.izquierda, punto.arriba - sitio.arriba);
}

void Teselario::iniciaDestello(int cual, std::int16_t k)
{
    interfaz_ = empiezaDestello(interfaz_, cual, piezaEscena(tablero_, diseno_, k, plataforma_.twipsPorPixel()).sitio);
    (cual == 0 ? form_.Timer2 : form_.Timer3)->habilitado(interfaz_.destellos[cual].activo);
}

void Teselario::Image1_MouseDown(std::int16_t Index, std::int16_t Button, std::int16_t, float, float)
{
    FormTeselario& f = form_;
    const Jugada jugada = interpretaPulsacion(tablero_, interfaz_, Index, Button);
    const ResultadoJugada r = ejecutaJugada(tablero_, interfaz_, jugada);
    tablero_ = r.tablero;
    interfaz_ = r.interfaz;

    if (jugada.tipo == TipoJugada::AlternarMuestra) {
        if (interfaz_.Muestra_pedida)
            mostrarMuestraElegida();
        else
            Oculta_muestra();
        return;
    }

    // A piece picked up gets the frame; an exchange swaps the two slots'
    // cells, nothing is cut again.
    if (r.destello)
        iniciaDestello(0, *r.destello);
    if (r.destello2)
        iniciaDestello(1, *r.destello2);
    if (r.distancia) {
        // The read-out follows the check mark as it is at this exchange.
        interfaz_.distancia = f.Distancia->marcado() ? r.distancia : std::nullopt;
        f.Label4->caption(textoDistancia(interfaz_));
        Grafica_colocacion();
    } else {
        dibujaTablero();
    }
    anunciaCasillaEnfocada();
}

} // namespace tes
