// SPDX-License-Identifier: GPL-3.0-or-later
// Timers on the virtual clock.
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace tes {
namespace {

using Tick = std::pair<std::int64_t, int>;  // (time, timer number)

// Timers with random intervals, started at random times and advanced in
// random steps tick exactly as a millisecond-by-millisecond model says:
// at start + k * interval, in time order, creation order on ties.
TEST(TemporizadoresMemoria, AvanzaDisparaEnOrdenDeTiempo)
{
    for (const unsigned semilla : {1u, 7u, 42u, 2024u, 31337u}) {
        std::mt19937 azar(semilla);
        PlataformaMemoria plat;
        const int n = 2 + static_cast<int>(azar() % 4);
        std::vector<std::unique_ptr<Temporizador>> ts;
        std::vector<std::int64_t> inicio(static_cast<std::size_t>(n));
        std::vector<int> intervalo(static_cast<std::size_t>(n));
        std::vector<Tick> visto;
        for (int i = 0; i < n; ++i) {
            ts.push_back(plat.creaTemporizador());
            ts.back()->habilitado(false);
            ts.back()->alTick([&visto, &plat, i] { visto.emplace_back(plat.ahoraMs(), i); });
        }
        // Each timer starts after a random pause.
        for (int i = 0; i < n; ++i) {
            plat.avanza(azar() % 50);
            intervalo[static_cast<std::size_t>(i)] = 1 + static_cast<int>(azar() % 300);
            ts[static_cast<std::size_t>(i)]->intervalo(intervalo[static_cast<std::size_t>(i)]);
            ts[static_cast<std::size_t>(i)]->habilitado(true);
            inicio[static_cast<std::size_t>(i)] = plat.ahoraMs();
        }
        const std::int64_t desde = plat.ahoraMs();
        visto.clear();
        while (plat.ahoraMs() < desde + 5000)
            plat.avanza(azar() % 700);
        const std::int64_t hasta = plat.ahoraMs();

        std::vector<Tick> esperado;
        for (std::int64_t t = desde + 1; t <= hasta; ++t)
            for (int i = 0; i < n; ++i) {
                const auto k = static_cast<std::size_t>(i);
                if (t > inicio[k] && (t - inicio[k]) % intervalo[k] == 0)
                    esperado.emplace_back(t, i);
            }
        EXPECT_EQ(visto, esperado) << "semilla " << semilla;
    }
}

TEST(TemporizadoresMemoria, TickDirectoSeaCualSeaSuAjuste)
{
    PlataformaMemoria plat;
    int ticks = 0;
    auto parado = plat.creaTemporizador();
    parado->intervalo(100);
    parado->habilitado(false);
    parado->alTick([&] { ++ticks; });
    plat.tick(*parado);  // fired directly, whatever its settings
    EXPECT_EQ(ticks, 1);
}

// A handler that stops its own timer, or another, is obeyed at once; one
// that restarts a timer starts a full new period.
TEST(TemporizadoresMemoria, CambiosDentroDeUnManejador)
{
    PlataformaMemoria plat;
    auto reloj = plat.creaTemporizador();
    auto destello = plat.creaTemporizador();
    reloj->intervalo(1000);
    destello->intervalo(130);
    destello->habilitado(false);
    std::vector<Tick> visto;
    int destellos = 0;
    reloj->alTick([&] {
        visto.emplace_back(plat.ahoraMs(), 0);
        destello->habilitado(true);
    });
    destello->alTick([&] {
        visto.emplace_back(plat.ahoraMs(), 1);
        if (++destellos % 3 == 0)
            destello->habilitado(false);
    });
    plat.avanza(2500);
    const std::vector<Tick> esperado{{1000, 0}, {1130, 1}, {1260, 1}, {1390, 1},
                                     {2000, 0}, {2130, 1}, {2260, 1}, {2390, 1}};
    EXPECT_EQ(visto, esperado);
}

// A tick never runs inside another handler: a handler that advances the
// clock (as a modal box's hook may) lets the other timers tick, never its own.
TEST(TemporizadoresMemoria, NuncaDentroDeSuPropioManejador)
{
    PlataformaMemoria plat;
    auto a = plat.creaTemporizador();
    auto b = plat.creaTemporizador();
    a->intervalo(100);
    b->intervalo(40);
    int profundidadA = 0;
    int maxProfundidadA = 0;
    int ticksB = 0;
    bool anidado = false;
    a->alTick([&] {
        ++profundidadA;
        maxProfundidadA = std::max(maxProfundidadA, profundidadA);
        if (!anidado) {
            anidado = true;
            plat.avanza(300);
        }
        --profundidadA;
    });
    b->alTick([&] { ++ticksB; });
    plat.avanza(100);
    EXPECT_EQ(maxProfundidadA, 1);
    EXPECT_EQ(plat.ahoraMs(), 400);
    EXPECT_EQ(ticksB, 400 / 40);
}

TEST(TemporizadoresMemoria, ManejadorQueDestruyeSuTemporizadorLoDaDeBaja)
{
    PlataformaMemoria plat;
    auto t = plat.creaTemporizador();
    t->intervalo(10);
    int ticks = 0;
    t->alTick([&] {
        ++ticks;
        t.reset();
    });
    plat.avanza(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(plat.temporizadores().empty());
}

} // namespace
} // namespace tes
