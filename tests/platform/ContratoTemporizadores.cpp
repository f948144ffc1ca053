// SPDX-License-Identifier: GPL-3.0-or-later
// Timers: interval 0 gives no ticks, enabling and disabling, handlers that
// change or destroy their timer, and no tick inside its own handler.
#include "Contrato.h"

#include <algorithm>

namespace tes::prueba {
namespace {

/// Lets time pass in short steps until `hecho` holds or about 2 s went by.
template <class F>
bool esperaHasta(Conductor& c, F hecho)
{
    for (int paso = 0; paso < 200 && !hecho(); ++paso)
        c.espera(10);
    return hecho();
}

} // namespace

TEST_P(Contrato, IntervaloCeroODeshabilitadoNoDaTicks)
{
    auto t = p().creaTemporizador();
    auto parado = p().creaTemporizador();
    int ticks = 0;
    int ticksParado = 0;
    t->alTick([&] { ++ticks; });
    parado->intervalo(5);
    parado->habilitado(false);
    parado->alTick([&] { ++ticksParado; });
    // A new timer is enabled with interval 0: no ticks until it is given
    // an interval, then ticks without being enabled again.
    conductor().espera(30);
    EXPECT_EQ(ticks, 0);

    t->intervalo(5);
    EXPECT_TRUE(esperaHasta(conductor(), [&] { return ticks >= 3; }));
    t->habilitado(false);
    const int vistos = ticks;
    conductor().espera(30);
    EXPECT_EQ(ticks, vistos);
    t->habilitado(true);
    t->intervalo(0);
    conductor().espera(30);
    EXPECT_EQ(ticks, vistos);
    EXPECT_EQ(ticksParado, 0);
}

// A handler that stops its own timer is obeyed at once; one that enables a
// stopped timer starts it again.
TEST_P(Contrato, CambiosDentroDeUnManejador)
{
    auto reloj = p().creaTemporizador();
    auto destello = p().creaTemporizador();
    reloj->intervalo(40);
    destello->intervalo(5);
    destello->habilitado(false);
    int relojes = 0;
    int destellos = 0;
    reloj->alTick([&] {
        ++relojes;
        reloj->habilitado(false);
        destello->habilitado(true);
    });
    destello->alTick([&] {
        if (++destellos % 3 == 0) {
            destello->habilitado(false);
            if (destellos < 6)
                reloj->habilitado(true);
        }
    });
    EXPECT_TRUE(esperaHasta(conductor(), [&] { return destellos >= 6; }));
    conductor().espera(60);
    // Both stopped themselves: nothing ticks any more.
    EXPECT_EQ(destellos, 6);
    EXPECT_EQ(relojes, 2);
}

// A tick never runs inside another handler of its own timer: a handler that
// lets time pass (as one showing a message box does) lets the other timers
// tick, never its own.
TEST_P(Contrato, NuncaDentroDeSuPropioManejador)
{
    auto a = p().creaTemporizador();
    auto b = p().creaTemporizador();
    a->intervalo(20);
    b->intervalo(5);
    int profundidadA = 0;
    int maxProfundidadA = 0;
    int ticksA = 0;
    int ticksB = 0;
    int ticksBDentro = 0;
    a->alTick([&] {
        ++ticksA;
        ++profundidadA;
        maxProfundidadA = std::max(maxProfundidadA, profundidadA);
        if (ticksA == 1) {
            const int antes = ticksB;
            conductor().espera(100);
            ticksBDentro = ticksB - antes;
        }
        --profundidadA;
    });
    b->alTick([&] { ++ticksB; });
    EXPECT_TRUE(esperaHasta(conductor(), [&] { return ticksA >= 2; }));
    a->habilitado(false);
    b->habilitado(false);
    EXPECT_EQ(maxProfundidadA, 1);
    EXPECT_GE(ticksBDentro, 2);
}

TEST_P(Contrato, ManejadorQueDestruyeSuTemporizador)
{
    auto t = p().creaTemporizador();
    t->intervalo(10);
    int ticks = 0;
    t->alTick([&] {
        ++ticks;
        t.reset();
    });
    EXPECT_TRUE(esperaHasta(conductor(), [&] { return ticks >= 1; }));
    conductor().espera(50);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(t, nullptr);
}

} // namespace tes::prueba
