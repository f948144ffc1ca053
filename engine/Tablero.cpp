// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Tablero.h"

namespace tes {

std::int16_t piezasDeNivel(std::uint8_t nivel)
{
    static constexpr std::int16_t piezas[] = {12, 48, 192};
    return piezas[nivel < 2 ? nivel : 2];
}

std::optional<Rejilla> rejillaDe(std::int16_t numeroPiezas, const std::string& orientacion)
{
    std::uint8_t largo;
    std::uint8_t corto;
    switch (numeroPiezas) {
    case 12: largo = 4; corto = 3; break;
    case 48: largo = 8; corto = 6; break;
    case 192: largo = 16; corto = 12; break;
    default: return std::nullopt;
    }
    if (orientacion == "Horizontal")
        return Rejilla{largo, corto};
    return Rejilla{corto, largo};
}

std::int16_t ultimaPiezaDeNivel(std::uint8_t nivel)
{
    return static_cast<std::int16_t>(piezasDeNivel(nivel) - 1);
}

std::string orientacionDe(std::int16_t ancho, std::int16_t alto)
{
    return ancho > alto ? "Horizontal" : "Vertical";
}

std::int16_t cuentaColocadas(const Tablero& t)
{
    std::int16_t n = 0;
    for (std::int16_t k = 0; k <= t.Ultima_pieza; ++k)
        if (t.enCasa(k))
            ++n;
    return n;
}

} // namespace tes
