// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Tablero.h"

#include <cstdint>
#include <string>

namespace tes {

/// What only the main window keeps, beside the board in play (Tablero),
/// what the player holds and sees of it (Interfaz) and the clock
/// (RelojJuego): the coming game's level and orientation, the gift and the
/// music's turn.
struct EstadoJuego
{
    /// The coming game: the level ticked in the menu and the orientation of
    /// the picture in the slicing control. Upright until the first picture,
    /// as any picture that is not wider than high.
    std::uint8_t Nivel = 0;
    tes::Orientacion Orientacion = tes::Orientacion::Vertical;

    bool Partida_iniciada = false;
    bool Regalo_posible = false;
    std::string Cancion_fija;
    bool Turno_musica = false;
};

} // namespace tes
