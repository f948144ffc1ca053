// SPDX-License-Identifier: GPL-3.0-or-later
// Difficulty levels and the first picture.
#include "window/Teselario.h"

namespace tes {

void Teselario::N_piezas_Click(std::int16_t Index)
{
    estado_.Nivel = static_cast<std::uint8_t>(Index);
    form_.N_piezas.at(Index)->marcado(true);
    Deschequear(static_cast<std::uint8_t>(Index));
    Descrive_piezas(piezasDeNivel(estado_.Nivel));
    Comenzar_Click();
}

void Teselario::Deschequear(std::uint8_t valor)
{
    for (std::uint8_t i = 0; i <= 2; ++i)
        if (i != valor)
            form_.N_piezas[i]->marcado(false);
}

void Teselario::Descrive_piezas(std::int16_t n)
{
    // The coming game has n pieces: 12, 48 or 192 make a level, any other
    // count leaves the level as it is. Its grid follows from the level and
    // the picture's orientation when the game is dealt.
    if (const auto nivel = nivelDePiezas(n))
        estado_.Nivel = *nivel;
}

void Teselario::Mi_puzzle_inicial()
{
    PictureClip1_.Picture(dibujoPresentacion_);
    plataforma_.cambiaCarpeta(plataforma_.carpetaPrograma());
    guardaImagenTemporal(dibujoPresentacion_);
    estado_.Orientacion = orientacionDe(PictureClip1_.Width(), PictureClip1_.Height());
    Descrive_piezas(piezasDeNivel(estado_.Nivel));
    Comenzar_Click();
}

} // namespace tes
