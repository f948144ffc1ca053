// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Interfaz.h"

namespace tes {

Interfaz interfazDeNuevaPartida(Interfaz i)
{
    i.Seleccionada = NingunaSeleccionada;
    // Only the timers stop; each face and its place stay as they were.
    for (Destello& d : i.destellos)
        d.activo = false;
    i.distancia.reset();
    i.Casilla_enfocada = 0;
    i.Marco_teclado_visible = false;
    return i;
}

Interfaz empiezaDestello(Interfaz i, int cual, Punto sitio)
{
    Destello& d = i.destellos[cual];
    // The count restarts, but the old face stays until the next tick.
    d.Fotograma = 0;
    d.activo = true;
    d.sitio = sitio;
    return i;
}

TicDestello ticDestello(Interfaz i, int cual)
{
    Destello& d = i.destellos[cual];
    ++d.Fotograma;
    // Ticks 1 to 3 show faces 1 to 3. The fourth tick clears the face, stops the timer and reports
    // acabado.
    if (d.Fotograma < 4) {
        d.cara = d.Fotograma;
        return {i, false};
    }
    d.cara = 0;
    d.activo = false;
    return {i, true};
}

} // namespace tes
