// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Generador.h"
#include "engine/Tablero.h"

namespace tes {

/// A new game of this level (0..2) and orientation, dealt from the
/// generator: pieces 1..Ultima_pieza go in turn to slots drawn from it (a
/// slot already taken is drawn again); the slot never drawn keeps piece 0.
/// Gift stamps and songs draw from the same generator afterwards, so the
/// draws are always these, in this order. Throws std::invalid_argument for
/// a level other than 0, 1 or 2, without drawing.
Tablero nuevaPartida(std::uint8_t nivel, Orientacion orientacion, Generador& generador);

} // namespace tes
