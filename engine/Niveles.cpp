// SPDX-License-Identifier: GPL-3.0-or-later
// Difficulty levels, the grid and the first picture.
#include "app/Teselario.h"

namespace tes {

void Teselario::N_piezas_Click(std::int16_t Index)
{
    estado_.Nivel = static_cast<std::uint8_t>(Index);
    form_.N_piezas.at(Index)->marcado(true);
    Deschequear(static_cast<std::uint8_t>(Index));
    // Levels 0, 1 and 2 give 12, 48 and 192 pieces.
    static constexpr std::int16_t piezas[] = {12, 48, 192};
    estado_.Numero_piezas = piezas[Index];
    // The grid must be set before Comenzar_Click starts the game with it.
    Descrive_piezas(estado_.Numero_piezas);
    Comenzar_Click();
}

void Teselario::Deschequear(std::uint8_t valor)
{
    // Unchecks the two other level items, leaving only valor checked.
    for (std::uint8_t i = 0; i <= 2; ++i)
        if (i != valor)
            form_.N_piezas[i]->marcado(false);
}

void Teselario::Descrive_piezas(std::int16_t n)
{
    std::uint8_t lado_largo;
    std::uint8_t lado_corto;
    switch (n) {
    case 12: lado_largo = 4; lado_corto = 3; break;
    case 48: lado_largo = 8; lado_corto = 6; break;
    case 192: lado_largo = 16; lado_corto = 12; break;
    // Any other count leaves Columnas and Filas as they were.
    default: return;
    }
    // The long side runs across a horizontal picture: 48 pieces give 8 columns by 6 rows, or 6 by
    // 8 when vertical.
    const bool horizontal = estado_.Orientacion == "Horizontal";
    estado_.Columnas = horizontal ? lado_largo : lado_corto;
    estado_.Filas = horizontal ? lado_corto : lado_largo;
}

void Teselario::Mi_puzzle_inicial()
{
    PictureClip1_.Picture(dibujoPresentacion_);
    plataforma_.cambiaCarpeta(plataforma_.carpetaPrograma());
    guardaImagenTemporal(dibujoPresentacion_);
    // Orientation must be read from the picture before Descrive_piezas, which uses it.
    estado_.Orientacion = orientacionDe(PictureClip1_.Width(), PictureClip1_.Height());
    Descrive_piezas(estado_.Numero_piezas);
    Comenzar_Click();
}

} // namespace tes
