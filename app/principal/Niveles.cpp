// SPDX-License-Identifier: GPL-3.0-or-later
// Difficulty levels, the grid and the first picture.
#include "app/principal/Teselario.h"

namespace tes {

// The level comes from Index, and the menu marks are set first. The piece count and the grid are
// then brought up to date, and Comenzar_Click is called last, once all of them are in place.
void Teselario::N_piezas_Click(std::int16_t Index)
{
    estado_.Nivel = static_cast<std::uint8_t>(Index);
    // at() throws for an index outside the menu array.
    form_.N_piezas.at(Index)->marcado(true);
    Deschequear(static_cast<std::uint8_t>(Index));
    estado_.Numero_piezas = piezasDeNivel(estado_.Nivel);
    Descrive_piezas(estado_.Numero_piezas);
    Comenzar_Click();
}

void Teselario::Deschequear(std::uint8_t valor)
{
    // Only marks 0 to 2 are cleared, and the one at valor is left as it is.
    for (std::uint8_t i = 0; i <= 2; ++i)
        if (i != valor)
            form_.N_piezas[i]->marcado(false);
}

void Teselario::Descrive_piezas(std::int16_t n)
{
    // When rejillaDe gives no grid for n in this orientation, Columnas and Filas keep their
    // previous values.
    if (const auto rejilla = rejillaDe(n, estado_.Orientacion)) {
        estado_.Columnas = rejilla->Columnas;
        estado_.Filas = rejilla->Filas;
    }
}

void Teselario::Mi_puzzle_inicial()
{
    PictureClip1_.Picture(dibujoPresentacion_);
    plataforma_.cambiaCarpeta(plataforma_.carpetaPrograma());
    guardaImagenTemporal(dibujoPresentacion_);
    // The orientation comes from the picture loaded above, and the grid chosen below depends on
    // it.
    estado_.Orientacion = orientacionDe(PictureClip1_.Width(), PictureClip1_.Height());
    Descrive_piezas(estado_.Numero_piezas);
    Comenzar_Click();
}

} // namespace tes
