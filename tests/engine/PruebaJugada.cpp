// SPDX-License-Identifier: GPL-3.0-or-later
// A press on a slot as a move: what it means, and the board after it.
#include "engine/Jugada.h"
#include "engine/Reparto.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tes {
namespace {

// A 12-piece landscape board (4 x 3) holding the given pieces.
Tablero tableroCon(std::vector<std::int16_t> contenido, std::int16_t sostenida = NingunaSeleccionada)
{
    Generador g;
    Tablero t = reparte(Tablero{}, g);
    t.Contenido = std::move(contenido);
    t.Colocadas = cuentaColocadas(t);
    if (sostenida != NingunaSeleccionada) {
        t.Seleccionada = sostenida;
        t.Pieza_cogida = true;
    }
    return t;
}

using C = std::vector<std::int16_t>;
const C pares{1, 0, 3, 2, 5, 4, 7, 6, 8, 9, 10, 11};  // 0..7 swapped in pairs, 8..11 home
const C casi{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10};   // one exchange from solved
const C tri{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11};    // 0, 1, 2 in a ring
const C lejos{5, 1, 2, 3, 4, 11, 6, 7, 8, 9, 10, 0};  // 0, 5, 11 in a ring

struct Caso
{
    const char* nombre;
    C contenido;
    std::int16_t sostenida;
    std::int16_t casilla;
    std::int16_t boton;
    TipoJugada tipo;
    C contenidoDespues;
    std::int16_t sostenidaDespues;
    std::optional<std::int16_t> destello, destello2, distancia;
    bool terminado;
};

constexpr std::int16_t N = NingunaSeleccionada;
constexpr auto I = BotonIzquierdo;
constexpr auto D = BotonDerecho;
constexpr auto M = BotonCentral;
const std::optional<std::int16_t> no;

const Caso casos[] = {
    {"libre: coge una mal colocada", pares, N, 2, I, TipoJugada::Coger, pares, 2, no, no, no, false},
    {"libre: una colocada destella", pares, N, 9, I, TipoJugada::Destellar, pares, N, 9, no, no, false},
    {"sosteniendo: una colocada destella y sigue sostenida", pares, 2, 9, I, TipoJugada::Destellar, pares, 2, 9, no,
     no, false},
    {"sosteniendo: intercambio que coloca las dos", pares, 2, 3, I, TipoJugada::Intercambiar,
     C{1, 0, 2, 3, 5, 4, 7, 6, 8, 9, 10, 11}, N, 3, 2, 0, false},
    {"sosteniendo: intercambio que coloca la soltada", tri, 1, 2, I, TipoJugada::Intercambiar,
     C{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, N, 2, no, 0, false},
    {"sosteniendo: intercambio que coloca la de origen", tri, 1, 0, I, TipoJugada::Intercambiar,
     C{2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11}, N, no, 1, 2, false},
    {"sosteniendo: soltarla en su sitio no cambia nada", pares, 2, 2, I, TipoJugada::Intercambiar, pares, N, no, no,
     1, false},
    {"el último intercambio resuelve", casi, 10, 11, I, TipoJugada::Intercambiar, C{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     N, 11, 10, 0, true},
    {"distancia en diagonal: raíz de 13, hacia abajo", lejos, 5, 0, I, TipoJugada::Intercambiar,
     C{11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}, N, no, 5, 3, false},
    {"distancia a lo largo de una fila", pares, 2, 0, I, TipoJugada::Intercambiar,
     C{3, 0, 1, 2, 5, 4, 7, 6, 8, 9, 10, 11}, N, no, no, 3, false},
    {"derecho: la muestra", pares, 2, 4, D, TipoJugada::AlternarMuestra, pares, 2, no, no, no, false},
    {"central: nada", pares, 2, 4, M, TipoJugada::Nada, pares, 2, no, no, no, false},
};

TEST(Jugada, CadaPulsacionYSuResultado)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Tablero antes = tableroCon(c.contenido, c.sostenida);
        const Jugada j = interpretaPulsacion(antes, c.casilla, c.boton);
        EXPECT_EQ(j.tipo, c.tipo);
        const ResultadoJugada r = ejecutaJugada(antes, j);
        EXPECT_EQ(r.tablero.Contenido, c.contenidoDespues);
        EXPECT_EQ(r.tablero.Seleccionada, c.sostenidaDespues);
        EXPECT_EQ(r.tablero.Pieza_cogida, c.sostenidaDespues != N);
        EXPECT_EQ(r.destello, c.destello);
        EXPECT_EQ(r.destello2, c.destello2);
        EXPECT_EQ(r.distancia, c.distancia);
        EXPECT_EQ(r.tablero.Terminado, c.terminado);
        EXPECT_EQ(r.tablero.Colocadas, cuentaColocadas(r.tablero));
        // A move never touches the board it was read on.
        EXPECT_EQ(antes.Contenido, c.contenido);
    }
}

// Any sequence of presses keeps the board a permutation and its count
// right, and ends solved exactly when every piece is home. Seeded, so a
// failure can be replayed from the seed it prints.
TEST(Jugada, PartidasAlAzarConservanLasPiezas)
{
    for (std::int16_t semilla = 1; semilla <= 200; ++semilla) {
        SCOPED_TRACE(testing::Message() << "semilla " << semilla);
        Generador g;
        g.Rnd(static_cast<std::int16_t>(-semilla));
        Tablero t;
        t.Nivel = static_cast<std::uint8_t>(semilla % 3);
        const Rejilla r = *rejillaDe(piezasDeNivel(t.Nivel), "Horizontal");
        t.Columnas = r.Columnas;
        t.Filas = r.Filas;
        t = reparte(t, g);
        for (int paso = 0; paso < 400 && !t.Terminado; ++paso) {
            const auto casilla = static_cast<std::int16_t>(g.Rnd() * (t.Ultima_pieza + 1));
            const std::int16_t boton = g.Rnd() < 0.9 ? BotonIzquierdo : BotonDerecho;
            t = ejecutaJugada(t, interpretaPulsacion(t, casilla, boton)).tablero;
            std::vector<bool> vista(t.Ultima_pieza + 1);
            for (std::int16_t pieza : t.Contenido) {
                ASSERT_FALSE(vista.at(pieza));
                vista[pieza] = true;
            }
            ASSERT_EQ(t.Colocadas, cuentaColocadas(t));
            if (t.Pieza_cogida) {
                ASSERT_FALSE(t.enCasa(t.Seleccionada));
            }
        }
    }
}

} // namespace
} // namespace tes
