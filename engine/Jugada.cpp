// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Jugada.h"

#include <cmath>
#include <utility>

namespace tes {

Jugada interpretaPulsacion(const Tablero& t, std::int16_t casilla, std::int16_t boton)
{
    if (boton == BotonDerecho)
        return {TipoJugada::AlternarMuestra, casilla};
    if (boton != BotonIzquierdo)
        return {TipoJugada::Nada, casilla};
    if (t.enCasa(casilla))
        return {TipoJugada::Destellar, casilla};
    if (!t.Pieza_cogida)
        return {TipoJugada::Coger, casilla};
    // Pressing the held piece itself puts it back down where it is.
    return {TipoJugada::Intercambiar, casilla, t.Seleccionada};
}

std::int16_t distanciaACasa(const Tablero& t, std::int16_t donde, std::int16_t pieza)
{
    const auto dc = static_cast<std::int16_t>(t.Columna_de[t.Correcta[donde]]) -
                    static_cast<std::int16_t>(t.Columna_de[pieza]);
    const auto dr = static_cast<std::int16_t>(t.Fila_de[t.Correcta[donde]]) -
                    static_cast<std::int16_t>(t.Fila_de[pieza]);
    // Squares in single precision, the root of their sum rounded down.
    const float dc2 = static_cast<float>(double(dc) * dc);
    const float dr2 = static_cast<float>(double(dr) * dr);
    return static_cast<std::int16_t>(std::floor(std::sqrt(double(dc2) + double(dr2))));
}

ResultadoJugada ejecutaJugada(const Tablero& t, const Jugada& jugada)
{
    ResultadoJugada r{t, {}, {}, {}};
    Tablero& n = r.tablero;
    const std::int16_t i = jugada.casilla;
    switch (jugada.tipo) {
    case TipoJugada::Nada:
    case TipoJugada::AlternarMuestra:
        break;
    case TipoJugada::Coger:
        n.Pieza_cogida = true;
        n.Seleccionada = i;
        break;
    case TipoJugada::Destellar:
        r.destello = i;
        break;
    case TipoJugada::Intercambiar: {
        const std::int16_t s = jugada.desde;
        n.Pieza_cogida = false;
        std::swap(n.Contenido[i], n.Contenido[s]);
        if (n.enCasa(i))
            r.destello = i;
        if (n.enCasa(s))
            r.destello2 = s;
        r.distancia = distanciaACasa(n, i, n.Contenido[i]);
        n.Colocadas = cuentaColocadas(n);
        n.Terminado = n.Colocadas == n.Ultima_pieza + 1;
        n.Seleccionada = NingunaSeleccionada;
        break;
    }
    }
    return r;
}

} // namespace tes
