// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Generador.h"
#include "engine/Tablero.h"

namespace tes {

/// A new game on this board's level and grid: pieces 1..Ultima_pieza are
/// dealt to slots drawn from the generator (a slot already taken is drawn
/// again); the slot never drawn keeps piece 0. Nothing is held, the game is
/// not over, and the count of pieces at home is taken.
Tablero reparte(Tablero t, Generador& generador);

} // namespace tes
