// SPDX-License-Identifier: GPL-3.0-or-later
// Levels, grids, orientation, the board as one value, and the clock.
#include "ContenidosPrueba.h"
#include "engine/Reloj.h"
#include "engine/Tablero.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tes {
namespace {

// Labels an orientation for SCOPED_TRACE messages, so a failing case names which of the two boards
// it ran on.
const char* nombre(Orientacion o)
{
    return o == Orientacion::Horizontal ? "horizontal" : "vertical";
}

using prueba::resuelto;

// Each level quadruples the pieces (12, 48, 192) by doubling both sides of the grid, and the
// longer side follows the orientation: columns for a horizontal board, rows for a vertical one, so
// 4 x 3 becomes 3 x 4.
TEST(Tablero, LaRejillaDeCadaNivelSigueAlLadoLargo)
{
    struct Caso
    {
        std::uint8_t nivel;
        Orientacion orientacion;
        std::int16_t piezas;
        int columnas, filas;
    };
    const Caso casos[] = {
        {0, Orientacion::Horizontal, 12, 4, 3},   {0, Orientacion::Vertical, 12, 3, 4},
        {1, Orientacion::Horizontal, 48, 8, 6},   {1, Orientacion::Vertical, 48, 6, 8},
        {2, Orientacion::Horizontal, 192, 16, 12}, {2, Orientacion::Vertical, 192, 12, 16},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "nivel " << int(c.nivel) << " " << nombre(c.orientacion));
        const Rejilla r = rejillaDe(c.nivel, c.orientacion);
        EXPECT_EQ(r.Columnas, c.columnas);
        EXPECT_EQ(r.Filas, c.filas);
        EXPECT_EQ(piezasDeNivel(c.nivel), c.piezas);
        EXPECT_EQ(nivelDePiezas(c.piezas), c.nivel);
        // Pieces are numbered from 0, so the last piece is one less than columns times rows: 16 x
        // 12 = 192 gives 191 for level 2.
        EXPECT_EQ(ultimaPiezaDeNivel(c.nivel) + 1, r.Columnas * r.Filas);
        // A board of the level and orientation says the same.
        const Tablero t(c.nivel, c.orientacion, resuelto(c.piezas));
        EXPECT_EQ(t.Columnas(), c.columnas);
        EXPECT_EQ(t.Filas(), c.filas);
        EXPECT_EQ(t.Numero_piezas(), c.piezas);
        EXPECT_EQ(t.Ultima_pieza(), c.piezas - 1);
    }
    // Only 12, 48 and 192 pieces make a level.
    for (std::int16_t n : {0, 11, 13, 100, -12})
        EXPECT_EQ(nivelDePiezas(n), std::nullopt) << n;
    // Before any picture the board stands upright, as a square picture does.
    EXPECT_EQ(Tablero().Orientacion(), Orientacion::Vertical);
    // A default board has the same 3 x 4 grid as level 0 vertical in the table above.
    EXPECT_EQ(Tablero().Columnas(), 3);
    EXPECT_EQ(Tablero().Filas(), 4);
}

TEST(Tablero, SoloUnaImagenMasAnchaQueAltaEsHorizontal)
{
    // Horizontal only when the width strictly exceeds the height: one pixel more (1025 x 1024) is
    // enough, while a square such as 768 x 768 falls to vertical.
    EXPECT_EQ(orientacionDe(1024, 768), Orientacion::Horizontal);
    EXPECT_EQ(orientacionDe(1025, 1024), Orientacion::Horizontal);
    EXPECT_EQ(orientacionDe(768, 768), Orientacion::Vertical);
    EXPECT_EQ(orientacionDe(1024, 1024), Orientacion::Vertical);
    EXPECT_EQ(orientacionDe(768, 1024), Orientacion::Vertical);
}

// Each slot's 1-based column and row follow from the grid, row by row.
TEST(Tablero, LaColumnaYLaFilaDeCadaCasilla)
{
    struct Caso
    {
        std::uint8_t nivel;
        Orientacion orientacion;
        std::int16_t casilla;
        int columna, fila;
    };
    // Slot k sits at column k % columns + 1 and row k / columns + 1: slot 17 on a 16-wide board is
    // column 2, row 2, and slot 6 on level 1 vertical (6 wide) is column 1, row 2.
    const Caso casos[] = {
        {0, Orientacion::Horizontal, 0, 1, 1},   {0, Orientacion::Horizontal, 5, 2, 2},
        {0, Orientacion::Horizontal, 11, 4, 3},  {0, Orientacion::Vertical, 11, 3, 4},
        {2, Orientacion::Horizontal, 17, 2, 2},  {2, Orientacion::Horizontal, 191, 16, 12},
        {2, Orientacion::Vertical, 191, 12, 16}, {1, Orientacion::Vertical, 6, 1, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "nivel " << int(c.nivel) << " " << nombre(c.orientacion) << ", casilla "
                                        << c.casilla);
        const Tablero t(c.nivel, c.orientacion, resuelto(piezasDeNivel(c.nivel)));
        EXPECT_EQ(t.Columna_de(c.casilla), c.columna);
        EXPECT_EQ(t.Fila_de(c.casilla), c.fila);
        // With the solved contents from resuelto, the piece Correcta gives for a slot is that
        // slot's own number.
        EXPECT_EQ(t.Correcta(c.casilla), c.casilla);
    }
}

TEST(Tablero, SoloAceptaCadaPiezaDeSuNivelUnaVez)
{
    // The constructor takes only a permutation of 0 to the level's last piece: a count that
    // doesn't match the level (48 for level 0, 12 for level 1), an unknown level (3), a repeated
    // piece (10 twice) or a piece out of range (12, -1) throws invalid_argument.
    EXPECT_NO_THROW(Tablero(0, Orientacion::Horizontal, resuelto(12)));
    EXPECT_THROW(Tablero(0, Orientacion::Horizontal, resuelto(48)), std::invalid_argument);
    EXPECT_THROW(Tablero(1, Orientacion::Horizontal, resuelto(12)), std::invalid_argument);
    EXPECT_THROW(Tablero(3, Orientacion::Horizontal, resuelto(12)), std::invalid_argument);
    EXPECT_THROW(Tablero(0, Orientacion::Horizontal, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}), std::invalid_argument);
    EXPECT_THROW(Tablero(0, Orientacion::Horizontal, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}), std::invalid_argument);
    EXPECT_THROW(Tablero(0, Orientacion::Horizontal, {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), std::invalid_argument);
}

// Only an exchange that leaves every piece home ends a game: a board that
// comes solved is not over, and an exchange that undoes it is over no more.
TEST(Tablero, ElIntercambioCuentaLasColocadasYDiceSiTermina)
{
    // Pieces 10 and 11 are in each other's slots, so 10 of the 12 slots hold their own piece.
    const Tablero casi(0, Orientacion::Horizontal, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10});
    EXPECT_EQ(casi.Colocadas(), 10);
    EXPECT_FALSE(casi.Terminado());
    // intercambia returns a new board and leaves casi untouched, which is why casi can still be
    // checked at the end.
    const Tablero hecho = casi.intercambia(10, 11);
    EXPECT_EQ(hecho.Contenido(), resuelto(12));
    EXPECT_EQ(hecho.Colocadas(), 12);
    EXPECT_TRUE(hecho.Terminado());
    EXPECT_FALSE(hecho.intercambia(0, 1).Terminado());
    // Swapping slots 0 and 1 of the solved board displaces exactly two pieces, so Colocadas falls
    // from 12 to 10 and the game is no longer over.
    EXPECT_EQ(hecho.intercambia(0, 1).Colocadas(), 10);
    // The same slot twice changes nothing.
    EXPECT_EQ(casi.intercambia(3, 3), casi);
    EXPECT_FALSE(Tablero(0, Orientacion::Horizontal, resuelto(12)).Terminado());
    // A value: the board exchanged from is left as it was.
    EXPECT_EQ(casi.Contenido()[10], 11);
}

TEST(Tablero, ElFormatoEsHoraDelDiaSinCerosALaIzquierda)
{
    // Times are fractions of a day, so one second is 1/86400; the output wraps at a full day, so
    // 86400 + 61 seconds prints as 0:1:1.
    const double segundo = 1.0 / 24 / 60 / 60;
    struct Caso
    {
        double segundos;
        const char* texto;
    };
    for (const Caso& c : {Caso{0, "0:0:0"}, Caso{1, "0:0:1"}, Caso{65, "0:1:5"}, Caso{3600 + 600 + 9, "1:10:9"},
                          Caso{86399, "23:59:59"}, Caso{86400 + 61, "0:1:1"}})
        EXPECT_EQ(formatoHMS(c.segundos * segundo), c.texto) << c.segundos;
}

TEST(Tablero, ElRelojSoloAvanzaSiNadaLoPara)
{
    // From 59 seconds a tick adds one second, reading 0:1:0, only when none of acerca, minimizada
    // and terminado is set; any one of them keeps 0:0:59.
    const double segundo = 1.0 / 86400;
    struct Caso
    {
        bool acerca, minimizada, terminado, avanza;
    };
    const Caso casos[] = {{false, false, false, true}, {true, false, false, false},
                          {false, true, false, false}, {false, false, true, false}};
    for (const Caso& c : casos) {
        const double despues = tiempoTrasTic(59 * segundo, c.acerca, c.minimizada, c.terminado);
        EXPECT_EQ(formatoHMS(despues), c.avanza ? "0:1:0" : "0:0:59");
        // A tick of the game clock: the same time, and its label shows it
        // whether or not it moved.
        const RelojJuego r = ticReloj({59 * segundo, std::nullopt}, c.acerca, c.minimizada, c.terminado);
        // The game clock's tick gives the same time as tiempoTrasTic for every combination of the
        // three flags.
        EXPECT_EQ(r.Tiempo_juego, despues);
        EXPECT_EQ(r.mostrado, despues);
    }
}

TEST(Tablero, UnaPartidaNuevaPoneElRelojACeroPeroSuEtiquetaEsperaAlPrimerTic)
{
    const double segundo = 1.0 / 86400;
    // Both the running time and the shown label start at 65 seconds, 0:1:5.
    const RelojJuego antes{65 * segundo, 65 * segundo};
    const RelojJuego nuevo = relojDeNuevaPartida(antes);
    EXPECT_EQ(nuevo.Tiempo_juego, 0);
    // The new game zeroes Tiempo_juego but leaves mostrado at 65 seconds; the first running tick
    // then moves the label to one second, 0:0:1.
    EXPECT_EQ(nuevo.mostrado, 65 * segundo);
    const RelojJuego tras = ticReloj(nuevo, false, false, false);
    EXPECT_EQ(formatoHMS(*tras.mostrado), "0:0:1");
}

} // namespace
} // namespace tes
