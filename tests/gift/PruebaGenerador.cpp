// SPDX-License-Identifier: GPL-3.0-or-later
#include "SucesionPrueba.h"
#include "engine/Generador.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace tes {
namespace {

/// Eight numbers: enough to tell two generators' states apart.
std::vector<double> ocho(const Generador& g)
{
    // g is const, so repeated calls on the same generator give the same eight numbers, which the
    // tests below rely on.
    return prueba::siguientes(g, 8);
}

/// Different histories a generator may have before a restart.
const std::vector<std::function<void(Generador&)>> kHistorias = {
    [](Generador&) {},
    [](Generador& g) {
        for (int i = 0; i < 37; ++i)
            g.Rnd();
    },
    [](Generador& g) { g.Randomize(12345.678); },
    [](Generador& g) {
        g.Rnd(-5);
        g.Randomize(1);
        g.Rnd();
    },
};

// A negative argument restarts the generator: the value it returns and every later one must depend
// only on that argument.
TEST(Generador, ReinicioDependeSoloDelArgumento)
{
    for (std::int16_t n : {std::int16_t{-1}, std::int16_t{-2}, std::int16_t{-100}, std::int16_t{-2417},
                           std::int16_t{-32768}}) {
        std::vector<std::vector<double>> sucesiones;
        for (const auto& historia : kHistorias) {
            Generador g;
            historia(g);
            // The value returned by the restart call itself is kept as the first element of the
            // sequence.
            const double primera = g.Rnd(n);
            auto s = ocho(g);
            s.insert(s.begin(), primera);
            sucesiones.push_back(s);
        }
        for (const auto& s : sucesiones)
            EXPECT_EQ(s, sucesiones.front()) << "argumento " << n;
    }
}

TEST(Generador, ReiniciosDistintosDanSucesionesDistintas)
{
    // The list includes -256 and the int16 minimum, -32768.
    const std::array<std::int16_t, 6> argumentos{-1, -2, -3, -256, -2417, -32768};
    std::vector<std::vector<double>> sucesiones;
    for (std::int16_t n : argumentos) {
        Generador g;
        g.Rnd(n);
        sucesiones.push_back(prueba::siguientes(g, 4));
    }
    for (std::size_t i = 0; i < sucesiones.size(); ++i)
        for (std::size_t j = i + 1; j < sucesiones.size(); ++j)
            EXPECT_NE(sucesiones[i], sucesiones[j]) << argumentos[i] << " y " << argumentos[j];
}

// Zero and positive arguments must act exactly like Rnd() with no argument, from the same copied
// state.
TEST(Generador, ArgumentoNoNegativoEsUnaExtraccionNormal)
{
    for (std::int16_t n : {std::int16_t{0}, std::int16_t{1}, std::int16_t{32767}}) {
        Generador a;
        a.Rnd(-9);
        Generador b = a;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(a.Rnd(n), b.Rnd()) << "argumento " << n;
    }
}

TEST(Generador, ValoresEnElIntervaloYRepartidos)
{
    Generador g;
    g.Rnd(-31);
    g.Randomize(43210.5);
    // 256,000 draws give 1000 per bucket on average.
    constexpr int kExtracciones = 256 * 1000;
    std::array<int, 256> cubos{};
    for (int i = 0; i < kExtracciones; ++i) {
        const double r = g.Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        // floor(r * 256) maps [0, 1) onto 0 to 255, the same way cipher bytes are made.
        ++cubos[static_cast<std::size_t>(std::floor(r * 256))];
    }
    // Each byte value near its share (1000 expected; 15 % is over four
    // standard deviations for a fair source).
    for (std::size_t k = 0; k < cubos.size(); ++k) {
        EXPECT_GT(cubos[k], 850) << "valor " << k;
        EXPECT_LT(cubos[k], 1150) << "valor " << k;
    }
}

TEST(Generador, ResiembraCambiaElEstadoSegunElNumero)
{
    // The seeds include zero, a fraction, a negative, one just under 86400 and a large value.
    const std::array<double, 7> semillas{0.0, 1.0, 0.5, -3.0, 43200.25, 86399.999, 1e9};
    Generador base;
    base.Rnd(-77);
    Generador otraBase;
    otraBase.Rnd(-78);

    std::vector<std::vector<double>> tras;
    for (double s : semillas) {
        Generador a = base;
        // The same seed from the same state must give the same numbers, and numbers that differ
        // from those with no reseed.
        a.Randomize(s);
        Generador b = base;
        b.Randomize(s);
        EXPECT_EQ(ocho(a), ocho(b)) << "semilla " << s;
        EXPECT_NE(ocho(a), ocho(base)) << "semilla " << s;

        // The old state still counts: the same number from another state
        // leads elsewhere.
        Generador c = otraBase;
        c.Randomize(s);
        EXPECT_NE(ocho(a), ocho(c)) << "semilla " << s;
        tras.push_back(ocho(a));
    }
    // All seeds applied to one state must lead to pairwise different numbers.
    for (std::size_t i = 0; i < tras.size(); ++i)
        for (std::size_t j = i + 1; j < tras.size(); ++j)
            EXPECT_NE(tras[i], tras[j]) << semillas[i] << " y " << semillas[j];
}

} // namespace
} // namespace tes
