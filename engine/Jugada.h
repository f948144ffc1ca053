// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Boton.h"
#include "engine/Interfaz.h"
#include "engine/Tablero.h"

#include <cstdint>
#include <optional>

namespace tes {

/// What a press on a slot means.
enum class TipoJugada {
    Nada,             // a button that does nothing
    Coger,            // a misplaced piece is picked up
    Destellar,        // a piece at home only flashes; a held piece stays held
    Intercambiar,     // the held piece is put down here: the two slots exchange
    AlternarMuestra,  // the right button shows or hides the sample window
};

struct Jugada
{
    TipoJugada tipo = TipoJugada::Nada;
    std::int16_t casilla = 0;  // the slot pressed
    std::int16_t desde = NingunaSeleccionada;  // Intercambiar: the held slot
};

/// A press of a button on a slot, read on the board as it is and with what
/// the player holds.
Jugada interpretaPulsacion(const Tablero& t, const Interfaz& i, std::int16_t casilla, std::int16_t boton);

/// The board after a move, what the player holds then, and what the player
/// sees happen.
struct ResultadoJugada
{
    Tablero tablero;
    /// The held piece as the move leaves it; the sample request flipped by
    /// AlternarMuestra. The flashes are started by the caller, which knows
    /// where the slots lie (empiezaDestello).
    Interfaz interfaz;
    /// The slot that flashes on the first flash, and on the second.
    std::optional<std::int16_t> destello;
    std::optional<std::int16_t> destello2;
    /// After an exchange: whole slot steps between where the piece put down
    /// now lies and its home, rounded down.
    std::optional<std::int16_t> distancia;
};

ResultadoJugada ejecutaJugada(const Tablero& t, const Interfaz& i, const Jugada& jugada);

/// Whole slot steps (rounded down) between slot `donde` and the home of
/// piece `pieza`, by the board's columns and rows.
std::int16_t distanciaACasa(const Tablero& t, std::int16_t donde, std::int16_t pieza);

} // namespace tes
