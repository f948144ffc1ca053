// SPDX-License-Identifier: GPL-3.0-or-later
// The deal of a new game.
#include "engine/Reparto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace tes {
namespace {

Tablero tableroDe(std::uint8_t nivel, const char* orientacion)
{
    Tablero t;
    t.Nivel = nivel;
    t.Orientacion = orientacion;
    t.Numero_piezas = piezasDeNivel(nivel);
    const Rejilla r = *rejillaDe(t.Numero_piezas, orientacion);
    t.Columnas = r.Columnas;
    t.Filas = r.Filas;
    return t;
}

TEST(Reparto, CadaNivelYOrientacionRecibeTodasLasPiezasUnaVez)
{
    for (std::uint8_t nivel = 0; nivel <= 2; ++nivel)
        for (const char* orientacion : {"Horizontal", "Vertical"})
            for (std::int16_t semilla = 1; semilla <= 50; ++semilla) {
                SCOPED_TRACE(testing::Message() << "nivel " << int(nivel) << ", " << orientacion << ", semilla "
                                                << semilla);
                Generador g;
                g.Rnd(static_cast<std::int16_t>(-semilla));
                Tablero viejo = tableroDe(nivel, orientacion);
                viejo.Seleccionada = 3;
                viejo.Pieza_cogida = true;
                viejo.Terminado = true;
                const Tablero t = reparte(viejo, g);
                const int n = t.Columnas * t.Filas;
                ASSERT_EQ(t.Ultima_pieza + 1, n);
                std::vector<std::int16_t> orden = t.Contenido;
                std::sort(orden.begin(), orden.end());
                std::vector<std::int16_t> todas(n);
                std::iota(todas.begin(), todas.end(), 0);
                EXPECT_EQ(orden, todas);
                EXPECT_EQ(t.Correcta, todas);
                for (int k = 0; k < n; ++k) {
                    EXPECT_EQ(t.Columna_de[k], k % t.Columnas + 1);
                    EXPECT_EQ(t.Fila_de[k], k / t.Columnas + 1);
                }
                EXPECT_EQ(t.Seleccionada, NingunaSeleccionada);
                EXPECT_FALSE(t.Pieza_cogida);
                EXPECT_FALSE(t.Terminado);
                EXPECT_EQ(t.Colocadas, cuentaColocadas(t));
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
        for (const char* orientacion : {"Horizontal", "Vertical"}) {
            SCOPED_TRACE(testing::Message() << "semilla " << c.semilla << ", nivel " << int(c.nivel) << ", "
                                            << orientacion);
            Generador g;
            if (c.semilla != 0)
                g.Rnd(static_cast<std::int16_t>(-c.semilla));
            const Tablero t = reparte(tableroDe(c.nivel, orientacion), g);
            if (!c.contenido.empty()) {
                EXPECT_EQ(t.Contenido, c.contenido);
            }
            EXPECT_EQ(sumaFNV(t.Contenido), c.suma);
            EXPECT_EQ(g.Rnd() * 16777216.0, c.siguiente);
        }
}

TEST(Reparto, ElMismoGeneradorDaElMismoRepartoYLuegoOtro)
{
    Generador a, b;
    const Tablero t = tableroDe(2, "Horizontal");
    const Tablero primero = reparte(t, a);
    EXPECT_EQ(reparte(t, b).Contenido, primero.Contenido);
    EXPECT_NE(reparte(t, a).Contenido, primero.Contenido);
}

} // namespace
} // namespace tes
