// SPDX-License-Identifier: GPL-3.0-or-later
// A press on a slot as a move: what it means, and the board after it.
#include "ContenidosPrueba.h"
#include "engine/Jugada.h"
#include "engine/Reparto.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tes {
namespace {

// A 12-piece landscape board (4 x 3) holding the given pieces.
Tablero tableroCon(std::vector<std::int16_t> contenido)
{
    return Tablero(0, Orientacion::Horizontal, std::move(contenido));
}

// The player holding the piece of slot `sostenida`, or nothing.
Interfaz sosteniendo(std::int16_t sostenida)
{
    Interfaz i;
    i.Seleccionada = sostenida;
    return i;
}

using prueba::C;
using prueba::pares;
const C casi{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10};   // one exchange from solved
const C tri{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11};    // 0, 1, 2 in a ring
const C lejos{5, 1, 2, 3, 4, 11, 6, 7, 8, 9, 10, 0};  // 0, 5, 11 in a ring
const C esquinas{11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};  // the corners 0 and 11 exchanged
const C diagonal{5, 1, 2, 3, 4, 6, 0, 7, 8, 9, 10, 11};  // 0, 5, 6 in a ring
const C dosLejos{2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // 0 and 2 exchanged
const C casaEn3{3, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11};   // 0 and 3 exchanged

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
    // Cell 0 (home top-left) put down bottom-right: dc 3, dr 2, sqrt(13).
    {"distancia de esquina a esquina, soltándola donde estaba", esquinas, 11, 11, I, TipoJugada::Intercambiar,
     esquinas, N, no, no, 3, false},
    // Cell 0 put down on its diagonal neighbour, slot 5: sqrt(2).
    {"distancia en diagonal: raíz de 2", diagonal, 6, 5, I, TipoJugada::Intercambiar,
     C{5, 1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11}, N, no, 6, 1, false},
    // Putting the held piece back where it lies: at least 1.
    {"distancia soltándola donde estaba", dosLejos, 2, 2, I, TipoJugada::Intercambiar, dosLejos, N, no, no, 2,
     false},
    {"distancia de una pieza que llega a casa", casaEn3, 0, 3, I, TipoJugada::Intercambiar,
     C{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, N, 3, 0, 0, true},
    {"sosteniendo, derecho: la muestra", pares, 2, 4, D, TipoJugada::AlternarMuestra, pares, 2, no, no, no, false},
    {"sosteniendo, central: nada", pares, 2, 4, M, TipoJugada::Nada, pares, 2, no, no, no, false},
    {"libre, derecho: la muestra", pares, N, 4, D, TipoJugada::AlternarMuestra, pares, N, no, no, no, false},
    {"libre, central: nada", pares, N, 4, M, TipoJugada::Nada, pares, N, no, no, no, false},
};

TEST(Jugada, CadaPulsacionYSuResultado)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Tablero antes = tableroCon(c.contenido);
        const Interfaz vista = sosteniendo(c.sostenida);
        const Jugada j = interpretaPulsacion(antes, vista, c.casilla, c.boton);
        EXPECT_EQ(j.tipo, c.tipo);
        const ResultadoJugada r = ejecutaJugada(antes, vista, j);
        EXPECT_EQ(r.tablero.Contenido(), c.contenidoDespues);
        EXPECT_EQ(r.interfaz.Seleccionada, c.sostenidaDespues);
        EXPECT_EQ(r.interfaz.Pieza_cogida(), c.sostenidaDespues != N);
        EXPECT_EQ(r.destello, c.destello);
        EXPECT_EQ(r.destello2, c.destello2);
        EXPECT_EQ(r.distancia, c.distancia);
        EXPECT_EQ(r.tablero.Terminado(), c.terminado);
        // Only the right button asks for the sample window, or stops asking.
        EXPECT_EQ(r.interfaz.Muestra_pedida, c.boton == D);
        // The flashes are the caller's to start, where the slots lie.
        EXPECT_EQ(r.interfaz.destellos, vista.destellos);
        // A move never touches the board it was read on.
        EXPECT_EQ(antes.Contenido(), c.contenido);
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
        Tablero t = nuevaPartida(static_cast<std::uint8_t>(semilla % 3), Orientacion::Horizontal, g);
        Interfaz i;
        std::int16_t colocadas = t.Colocadas();
        for (int paso = 0; paso < 400 && !t.Terminado(); ++paso) {
            const auto casilla = static_cast<std::int16_t>(g.Rnd() * (t.Ultima_pieza() + 1));
            const std::int16_t boton = g.Rnd() < 0.9 ? BotonIzquierdo : BotonDerecho;
            const ResultadoJugada r = ejecutaJugada(t, i, interpretaPulsacion(t, i, casilla, boton));
            t = r.tablero;
            i = r.interfaz;
            std::vector<bool> vista(t.Ultima_pieza() + 1);
            for (std::int16_t pieza : t.Contenido()) {
                ASSERT_FALSE(vista.at(pieza));
                vista[pieza] = true;
            }
            // A piece at home is locked: the count never goes down.
            ASSERT_GE(t.Colocadas(), colocadas);
            colocadas = t.Colocadas();
            ASSERT_EQ(t.Terminado(), t.Colocadas() == t.Numero_piezas());
            if (i.Pieza_cogida()) {
                ASSERT_FALSE(t.enCasa(i.Seleccionada));
            }
        }
    }
}

} // namespace
} // namespace tes
