// SPDX-License-Identifier: GPL-3.0-or-later
// The deal of a new game.
#include "engine/Reparto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tes {
namespace {

TEST(Reparto, CadaNivelYOrientacionRecibeTodasLasPiezasUnaVez)
{
    for (std::uint8_t nivel = 0; nivel <= 2; ++nivel)
        for (Orientacion orientacion : {Orientacion::Horizontal, Orientacion::Vertical})
            for (std::int16_t semilla = 1; semilla <= 50; ++semilla) {
                SCOPED_TRACE(testing::Message() << "nivel " << int(nivel) << ", "
                                                << (orientacion == Orientacion::Horizontal ? "horizontal"
                                                                                           : "vertical")
                                                << ", semilla " << semilla);
                Generador g;
                g.Rnd(static_cast<std::int16_t>(-semilla));
                const Tablero t = nuevaPartida(nivel, orientacion, g);
                EXPECT_EQ(t.Nivel(), nivel);
                EXPECT_EQ(t.Orientacion(), orientacion);
                const int n = t.Columnas() * t.Filas();
                ASSERT_EQ(t.Ultima_pieza() + 1, n);
                std::vector<std::int16_t> orden = t.Contenido();
                std::sort(orden.begin(), orden.end());
                std::vector<std::int16_t> todas(n);
                std::iota(todas.begin(), todas.end(), 0);
                EXPECT_EQ(orden, todas);
                for (std::int16_t k = 0; k < n; ++k) {
                    EXPECT_EQ(t.Correcta(k), k);
                    EXPECT_EQ(t.Columna_de(k), k % t.Columnas() + 1);
                    EXPECT_EQ(t.Fila_de(k), k / t.Columnas() + 1);
                }
                EXPECT_FALSE(t.Terminado());
            }
}

// The deal of every level, pinned for a few generator states: the pieces
// in each slot (whole for 12 pieces, a checksum for more) and the draw that
// comes after the deal, so the deal takes exactly as many draws as ever.
// Gift stamps and songs draw from the same generator after a deal: any
// change in the draws would change them.
struct RepartoFijado
{
    std::int16_t semilla;  // 0: the generator as created
    std::uint8_t nivel;
    std::uint32_t suma;       // FNV-1a over the pieces, slot by slot
    std::uint32_t siguiente;  // the next draw, in units of 2^-24
    std::vector<std::int16_t> contenido;  // given for 12 pieces
};

const RepartoFijado repartosFijados[] = {
    {0, 0, 0x49465F7Fu, 11569259u, {3, 0, 7, 4, 8, 2, 5, 6, 1, 10, 9, 11}},
    {0, 1, 0x2D81F603u, 6857460u, {}},
    {0, 2, 0x180CC953u, 15632194u, {}},
    {1, 0, 0xBD9C5741u, 171799u, {9, 11, 1, 2, 3, 6, 10, 0, 5, 8, 4, 7}},
    {1, 1, 0xBD43C2B3u, 14455939u, {}},
    {1, 2, 0x7700FE0Bu, 6145544u, {}},
    {7, 0, 0x2CAADEA1u, 11841820u, {10, 6, 7, 2, 1, 11, 8, 5, 4, 9, 0, 3}},
    {7, 1, 0xFD8A0509u, 12605901u, {}},
    {7, 2, 0x519C2057u, 8774714u, {}},
    {1234, 0, 0x8EE93775u, 15301057u, {1, 7, 2, 8, 11, 10, 3, 6, 9, 0, 4, 5}},
    {1234, 1, 0x71C9A151u, 3108429u, {}},
    {1234, 2, 0x8BF87611u, 4681594u, {}},
};

std::uint32_t sumaFNV(const std::vector<std::int16_t>& contenido)
{
    std::uint32_t h = 2166136261u;
    for (std::int16_t pieza : contenido) {
        h ^= static_cast<std::uint16_t>(pieza);
        h *= 16777619u;
    }
    return h;
}

TEST(Reparto, ElRepartoDeCadaNivelNoCambia)
{
    for (const RepartoFijado& c : repartosFijados)
        for (Orientacion orientacion : {Orientacion::Horizontal, Orientacion::Vertical}) {
            SCOPED_TRACE(testing::Message() << "semilla " << c.semilla << ", nivel " << int(c.nivel) << ", "
                                            << (orientacion == Orientacion::Horizontal ? "horizontal" : "vertical"));
            Generador g;
            if (c.semilla != 0)
                g.Rnd(static_cast<std::int16_t>(-c.semilla));
            const Tablero t = nuevaPartida(c.nivel, orientacion, g);
            if (!c.contenido.empty()) {
                EXPECT_EQ(t.Contenido(), c.contenido);
            }
            EXPECT_EQ(sumaFNV(t.Contenido()), c.suma);
            EXPECT_EQ(g.Rnd() * 16777216.0, c.siguiente);
        }
}

// 12 pieces, many seeded deals: each cell lands in each slot about equally
// often (chi-square over the 12 x 12 table).
TEST(Reparto, ElBarajadoEsUnaPermutacionUniforme)
{
    Generador g;
    g.Rnd(-7);
    const int partidas = 2400;
    std::map<std::pair<int, int>, int> cuenta;
    for (int n = 0; n < partidas; ++n) {
        const Tablero t = nuevaPartida(0, Orientacion::Horizontal, g);
        for (int k = 0; k < 12; ++k)
            ++cuenta[{k, t.Contenido()[k]}];
    }
    const double esperado = partidas / 12.0;
    double chi2 = 0;
    for (int k = 0; k < 12; ++k)
        for (int c = 0; c < 12; ++c) {
            const double d = cuenta[{k, c}] - esperado;
            chi2 += d * d / esperado;
        }
    // 121 degrees of freedom: 190 is beyond the 99.99th percentile.
    EXPECT_LT(chi2, 190) << "seed -7";
}

TEST(Reparto, UnNivelQueNoExisteNoSacaNingunNumero)
{
    Generador g, intacto;
    EXPECT_THROW(nuevaPartida(3, Orientacion::Horizontal, g), std::invalid_argument);
    EXPECT_EQ(g.Rnd(), intacto.Rnd());
}

TEST(Reparto, ElMismoGeneradorDaElMismoRepartoYLuegoOtro)
{
    Generador a, b;
    const Tablero primero = nuevaPartida(2, Orientacion::Horizontal, a);
    EXPECT_EQ(nuevaPartida(2, Orientacion::Horizontal, b), primero);
    EXPECT_NE(nuevaPartida(2, Orientacion::Horizontal, a).Contenido(), primero.Contenido());
}

} // namespace
} // namespace tes
