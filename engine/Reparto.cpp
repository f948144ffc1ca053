// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Reparto.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tes {

Tablero nuevaPartida(std::uint8_t nivel, Orientacion orientacion, Generador& generador)
{
    // Refused before any draw, so the generator is left as it was.
    if (nivel > 2)
        throw std::invalid_argument("nivel fuera de 0..2");
    const std::int16_t ultima = ultimaPiezaDeNivel(nivel);
    const int n = ultima + 1;
    std::vector<std::int16_t> contenido(n, 0);
    for (std::int16_t k = 1; k <= ultima; ++k) {
        int r;
        do
            r = static_cast<int>(std::floor(generador.Rnd() * n));
        while (contenido[r] != 0);
        contenido[r] = k;
    }
    return Tablero(nivel, orientacion, std::move(contenido));
}

} // namespace tes
