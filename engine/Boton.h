// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tes {

/// Mouse buttons as the handlers receive them.
enum Boton : std::int16_t { BotonIzquierdo = 1, BotonDerecho = 2, BotonCentral = 4 };

} // namespace tes
