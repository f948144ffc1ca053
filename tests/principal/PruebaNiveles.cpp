// SPDX-License-Identifier: GPL-3.0-or-later
// Levels, grid and orientation.
#include "Partida.h"

#include <gmock/gmock.h>

namespace tes {
namespace {

// One row of the orientation table: the text written into Orientacion, the count handed to
// Descrive_piezas, and the columns and rows the state must hold afterwards.
struct CasoGrid
{
    const char* orientacion;
    std::int16_t piezas;
    int columnas, filas;
};

class Niveles : public Partida
{
};

TEST_F(Niveles, DescrivePiezasSigueLaTablaDeOrientacionYPiezas)
{
    arranca();
    // Landscape rows keep columns to rows at 4:3 and portrait rows are the transpose: 48 pieces
    // give 8 × 6 when Horizontal and 6 × 8 otherwise. The last row tries empty text, another case
    // and a trailing space.
    const CasoGrid casos[] = {
        {"Horizontal", 12, 4, 3},  {"Horizontal", 48, 8, 6},  {"Horizontal", 192, 16, 12},
        {"Vertical", 12, 3, 4},    {"Vertical", 48, 6, 8},    {"Vertical", 192, 12, 16},
        // Only the exact text "Horizontal" is landscape.
        {"", 12, 3, 4},            {"horizontal", 48, 6, 8},  {"Horizontal ", 192, 12, 16},
    };
    for (const CasoGrid& c : casos) {
        // Labels a failure with its orientation and count, so the failing row of the table can be
        // told apart.
        SCOPED_TRACE(std::string(c.orientacion) + " " + std::to_string(c.piezas));
        t->estado().Orientacion = c.orientacion;
        t->Descrive_piezas(c.piezas);
        EXPECT_EQ(t->estado().Columnas, c.columnas);
        EXPECT_EQ(t->estado().Filas, c.filas);
    }
    // Any other count leaves the grid alone.
    t->estado().Columnas = 7;
    // The 7 × 5 grid matches no row of the table, so any write by Descrive_piezas would show.
    t->estado().Filas = 5;
    // Zero, both neighbours of 12, a count absent from the table and a negative count all leave
    // the grid as set.
    for (std::int16_t n : {0, 11, 13, 100, -12}) {
        t->Descrive_piezas(n);
        EXPECT_EQ(t->estado().Columnas, 7);
        EXPECT_EQ(t->estado().Filas, 5);
    }
}

TEST_F(Niveles, LasImagenesCuadradasSonVerticales)
{
    // Only a width strictly above the height is landscape: 1025 × 1024 is Horizontal, while the
    // square and the taller picture are both Vertical.
    EXPECT_EQ(orientacionDe(1025, 1024), "Horizontal");
    EXPECT_EQ(orientacionDe(1024, 1024), "Vertical");
    EXPECT_EQ(orientacionDe(768, 1024), "Vertical");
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
    // Levels are clicked as 2, 1, 0 so that each click must move the mark off a level marked
    // before. Of the three, only level 2 (192 pieces, 16 × 12) allows Regalo_posible.
    for (const Caso& c : {Caso{2, 192, 16, 12, true}, Caso{1, 48, 8, 6, false}, Caso{0, 12, 4, 3, false}}) {
        SCOPED_TRACE(c.indice);
        t->N_piezas_Click(c.indice);
        const EstadoJuego& e = t->estado();
        EXPECT_EQ(e.Nivel, c.indice);
        EXPECT_EQ(e.Numero_piezas, c.piezas);
        EXPECT_EQ(e.Columnas, c.columnas);
        EXPECT_EQ(e.Filas, c.filas);
        // Ultima_pieza is the last index, the count minus one, and Contenido holds one entry per
        // piece.
        EXPECT_EQ(e.Ultima_pieza, c.piezas - 1);
        EXPECT_EQ(e.Regalo_posible, c.regalo);
        EXPECT_EQ(static_cast<int>(e.Contenido.size()), c.piezas);
        for (std::int16_t i = 0; i < 3; ++i)
            EXPECT_EQ(t->form().N_piezas[i]->marcado(), i == c.indice);
    }
}

TEST_F(Niveles, ElMismoNivelOtraVezBarajaDeNuevoYPoneElRelojACero)
{
    arranca();
    t->N_piezas_Click(2);
    const auto primera = t->estado().Contenido;
    // The clock must have run before the second click, or the check that it returns to zero would
    // prove nothing.
    p.avanza(5000);
    EXPECT_GT(t->estado().Tiempo_juego, 0);
    t->N_piezas_Click(2);
    EXPECT_EQ(t->estado().Tiempo_juego, 0);
    // With 192 pieces the chance that a fresh shuffle repeats the first deal is 1 in 192!, so
    // inequality shows that a new deal was made.
    EXPECT_NE(t->estado().Contenido, primera);
    EXPECT_TRUE(t->form().N_piezas[2]->marcado());
}

TEST_F(Niveles, UnaImagenVerticalDaLaRejillaTraspuesta)
{
    arranca();
    t->estado().Orientacion = "Vertical";
    t->N_piezas_Click(2);
    EXPECT_EQ(t->estado().Columnas, 12);
    EXPECT_EQ(t->estado().Filas, 16);
    // PictureClip1 is cut to the same transposed grid as the board, so cells and slots match.
    EXPECT_EQ(t->PictureClip1().Cols(), 12);
    EXPECT_EQ(t->PictureClip1().Rows(), 16);
}

} // namespace
} // namespace tes
