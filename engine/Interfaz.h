// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Diseno.h"
#include "engine/Tablero.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tes {

/// One flash of the smiling face over a piece that came home: its timer
/// (Timer2 for the first, Timer3 for the second), its tick count and the
/// face its image (Image2(4), Image2(5)) shows.
struct Destello
{
    /// Its timer runs.
    bool activo = false;
    /// Ticks since it started (Fotograma, Fotograma2).
    std::int16_t Fotograma = 0;
    /// The face shown: 1, 2 or 3 (pictures Image2(1..3)); 0, none. A flash
    /// started again shows the face it had until its next tick.
    std::int16_t cara = 0;
    /// Where its image stands: the place of the slot it last started on. A
    /// new game stops the timer and leaves the image where it is.
    Punto sitio;

    friend bool operator==(const Destello&, const Destello&) = default;
};

/// What the player holds and sees of the board, apart from the board
/// itself: the held piece, the two flashes, the distance read-out, the
/// keyboard's focus frame and whether the sample window was asked for.
struct Interfaz
{
    std::int16_t Seleccionada = NingunaSeleccionada;  // the held slot
    /// [0] the first flash, [1] the second.
    std::array<Destello, 2> destellos{};
    /// What Label4 reads, written at each exchange: the distance of the
    /// piece put down when "Distancia" was checked then, else nothing.
    std::optional<std::int16_t> distancia;
    std::int16_t Casilla_enfocada = 0;  // the slot under the focus frame
    bool Marco_teclado_visible = false;
    /// Flipped by a right press and by a click on the sample picture.
    bool Muestra_pedida = false;

    bool Pieza_cogida() const { return Seleccionada != NingunaSeleccionada; }

    friend bool operator==(const Interfaz&, const Interfaz&) = default;
};

/// What the player sees as a new game starts: nothing held, both flash
/// timers stopped (a face on the screen stays as it is), no distance read,
/// the focus frame hidden on the first slot. The sample request stays.
Interfaz interfazDeNuevaPartida(Interfaz i);

/// Flash `cual` (0 or 1) starts over on a piece at `sitio`: its image goes
/// there now, still with the face it had, and its first face shows a tick
/// later.
Interfaz empiezaDestello(Interfaz i, int cual, Punto sitio);

/// One tick of flash `cual`'s timer: faces 1, 2 and 3 on the first three
/// ticks, then the image hides and the timer stops. `acabado` is true on
/// that last tick, when a solved board is announced.
struct TicDestello
{
    Interfaz interfaz;
    bool acabado = false;
};
TicDestello ticDestello(Interfaz i, int cual);

} // namespace tes
