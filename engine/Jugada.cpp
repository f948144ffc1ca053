// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Jugada.h"

#include <cmath>

namespace tes {

Jugada interpretaPulsacion(const Tablero& t, const Interfaz& i, std::int16_t casilla, std::int16_t boton)
{
    // The right button is checked first, so it toggles the sample on any slot, held piece or not.
    if (boton == BotonDerecho)
        return {TipoJugada::AlternarMuestra, casilla};
    if (boton != BotonIzquierdo)
        return {TipoJugada::Nada, casilla};
    // The home test comes before the held test, so pressing a home piece while holding one flashes
    // it and keeps the hold.
    if (t.enCasa(casilla))
        return {TipoJugada::Destellar, casilla};
    if (!i.Pieza_cogida())
        return {TipoJugada::Coger, casilla};
    // Pressing the held piece itself puts it back down where it is.
    return {TipoJugada::Intercambiar, casilla, i.Seleccionada};
}

std::int16_t distanciaACasa(const Tablero& t, std::int16_t donde, std::int16_t pieza)
{
    // Compares the home column of the piece that belongs at donde with that of pieza.
    const auto dc = static_cast<std::int16_t>(t.Columna_de(t.Correcta(donde))) -
                    static_cast<std::int16_t>(t.Columna_de(pieza));
    const auto dr = static_cast<std::int16_t>(t.Fila_de(t.Correcta(donde))) -
                    static_cast<std::int16_t>(t.Fila_de(pieza));
    // Squares in single precision, the root of their sum rounded down.
    const float dc2 = static_cast<float>(double(dc) * dc);
    const float dr2 = static_cast<float>(double(dr) * dr);
    // dc=3, dr=4 gives 9+16=25 and a distance of 5. dc=1, dr=1 gives the root of 2, rounded down
    // to 1.
    return static_cast<std::int16_t>(std::floor(std::sqrt(double(dc2) + double(dr2))));
}

ResultadoJugada ejecutaJugada(const Tablero& t, const Interfaz& i, const Jugada& jugada)
{
    // Starts from copies of the board and interface, so Nada returns them unchanged.
    ResultadoJugada r{t, i, {}, {}, {}};
    Interfaz& n = r.interfaz;
    const std::int16_t k = jugada.casilla;
    switch (jugada.tipo) {
    case TipoJugada::Nada:
        break;
    case TipoJugada::AlternarMuestra:
        n.Muestra_pedida = !n.Muestra_pedida;
        break;
    case TipoJugada::Coger:
        n.Seleccionada = k;
        break;
    case TipoJugada::Destellar:
        r.destello = k;
        break;
    case TipoJugada::Intercambiar: {
        const std::int16_t s = jugada.desde;
        // The home tests and the distance read the board after the swap.
        r.tablero = t.intercambia(k, s);
        if (r.tablero.enCasa(k))
            r.destello = k;
        if (r.tablero.enCasa(s))
            r.destello2 = s;
        // The distance belongs to the piece now lying at the pressed slot k.
        r.distancia = distanciaACasa(r.tablero, k, r.tablero.Contenido()[k]);
        // Only an exchange releases the held piece.
        n.Seleccionada = NingunaSeleccionada;
        break;
    }
    }
    return r;
}

} // namespace tes
