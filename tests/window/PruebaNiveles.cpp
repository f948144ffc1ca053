// SPDX-License-Identifier: GPL-3.0-or-later
// Levels, grid and orientation.
#include "Partida.h"

#include <gmock/gmock.h>

namespace tes {
namespace {

// Adds nothing to Partida; the fixture only groups the level tests under one name.
class Niveles : public Partida
{
};

// The grid of each level and orientation is the engine's
// (tests/engine/PruebaTablero): here, Descrive_piezas picks the coming
// game's level from its piece count, and the game dealt next has that grid.
TEST_F(Niveles, DescrivePiezasEligeElNivelDeLaPartidaQueViene)
{
    arranca();
    struct Caso
    {
        Orientacion orientacion;
        std::int16_t piezas;
        int columnas, filas;
    };
    // Each count maps to one grid, and vertical swaps columns and rows, so 48 pieces make 8 by 6
    // in landscape and 6 by 8 in portrait.
    const Caso casos[] = {
        {Orientacion::Horizontal, 12, 4, 3}, {Orientacion::Horizontal, 48, 8, 6},
        {Orientacion::Horizontal, 192, 16, 12}, {Orientacion::Vertical, 12, 3, 4},
        {Orientacion::Vertical, 48, 6, 8},     {Orientacion::Vertical, 192, 12, 16},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(nombreOrientacion(c.orientacion)) + " " + std::to_string(c.piezas));
        t->estado().Orientacion = c.orientacion;
        // Descrive_piezas only records the level. The grid changes with the next Comenzar_Click,
        // which is why the board and the clip are checked after it.
        t->Descrive_piezas(c.piezas);
        EXPECT_EQ(piezasDeNivel(t->estado().Nivel), c.piezas);
        t->Comenzar_Click();
        EXPECT_EQ(t->tablero().Columnas(), c.columnas);
        EXPECT_EQ(t->tablero().Filas(), c.filas);
        EXPECT_EQ(t->PictureClip1().Cols(), c.columnas);
        EXPECT_EQ(t->PictureClip1().Rows(), c.filas);
    }
    // Any other count leaves the level alone.
    t->Descrive_piezas(48);
    // Starting from level 1 (48 pieces), each count that is not 12, 48 or 192, including zero and
    // negative ones, must leave Nivel at 1.
    for (std::int16_t n : {0, 11, 13, 100, -12}) {
        t->Descrive_piezas(n);
        EXPECT_EQ(t->estado().Nivel, 1);
    }
}

TEST_F(Niveles, ElegirUnNivelMarcaSoloEseYEmpiezaUnaPartida)
{
    arranca();
    struct Caso
    {
        std::int16_t indice;
        int piezas, columnas, filas;
        bool regalo;
    };
    // Runs from the largest level down so every click changes the level; only the 192-piece case
    // expects the gift to be possible.
    for (const Caso& c : {Caso{2, 192, 16, 12, true}, Caso{1, 48, 8, 6, false}, Caso{0, 12, 4, 3, false}}) {
        SCOPED_TRACE(c.indice);
        t->N_piezas_Click(c.indice);
        const EstadoJuego& e = t->estado();
        const Tablero& b = t->tablero();
        EXPECT_EQ(e.Nivel, c.indice);
        EXPECT_EQ(b.Nivel(), c.indice);
        EXPECT_EQ(b.Numero_piezas(), c.piezas);
        EXPECT_EQ(b.Columnas(), c.columnas);
        EXPECT_EQ(b.Filas(), c.filas);
        EXPECT_EQ(b.Ultima_pieza(), c.piezas - 1);
        EXPECT_EQ(e.Regalo_posible, c.regalo);
        EXPECT_EQ(static_cast<int>(b.Contenido().size()), c.piezas);
        // The three level menu entries act as one choice: exactly the chosen index is checked and
        // the other two are not.
        for (std::int16_t i = 0; i < 3; ++i)
            EXPECT_EQ(t->form().N_piezas[i]->marcado(), i == c.indice);
    }
}

TEST_F(Niveles, ElMismoNivelOtraVezBarajaDeNuevoYPoneElRelojACero)
{
    arranca();
    t->N_piezas_Click(2);
    // A copy of the first deal, kept so the reshuffle from the second click can be compared
    // against it.
    const auto primera = t->tablero().Contenido();
    p.avanza(5000);
    EXPECT_GT(t->reloj().Tiempo_juego, 0);
    // Clicking the level already chosen still deals anew: the clock returns to zero and the
    // 192-piece content differs from the copy.
    t->N_piezas_Click(2);
    EXPECT_EQ(t->reloj().Tiempo_juego, 0);
    EXPECT_NE(t->tablero().Contenido(), primera);
    EXPECT_TRUE(t->form().N_piezas[2]->marcado());
}

TEST_F(Niveles, UnaImagenVerticalDaLaRejillaTraspuesta)
{
    arranca();
    // Only the orientation changes before the deal, so level 2 then gives 12 columns by 16 rows
    // instead of 16 by 12.
    t->estado().Orientacion = Orientacion::Vertical;
    t->N_piezas_Click(2);
    EXPECT_EQ(t->tablero().Columnas(), 12);
    EXPECT_EQ(t->tablero().Filas(), 16);
    EXPECT_EQ(t->PictureClip1().Cols(), 12);
    EXPECT_EQ(t->PictureClip1().Rows(), 16);
}

} // namespace
} // namespace tes
