// SPDX-License-Identifier: GPL-3.0-or-later
// Levels, grids, orientation and the clock.
#include "engine/Reloj.h"
#include "engine/Tablero.h"

#include <gtest/gtest.h>

namespace tes {
namespace {

TEST(Tablero, LaRejillaDeCadaNivelSigueAlLadoLargo)
{
    struct Caso
    {
        std::int16_t piezas;
        const char* orientacion;
        std::optional<std::pair<int, int>> rejilla;
    };
    const Caso casos[] = {
        {12, "Horizontal", {{4, 3}}}, {12, "Vertical", {{3, 4}}},     {48, "Horizontal", {{8, 6}}},
        {48, "Vertical", {{6, 8}}},   {192, "Horizontal", {{16, 12}}}, {192, "Vertical", {{12, 16}}},
        {192, "", {{12, 16}}},        {13, "Horizontal", std::nullopt}, {0, "Vertical", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.piezas << " " << c.orientacion);
        const auto r = rejillaDe(c.piezas, c.orientacion);
        ASSERT_EQ(r.has_value(), c.rejilla.has_value());
        if (r) {
            EXPECT_EQ(r->Columnas, c.rejilla->first);
            EXPECT_EQ(r->Filas, c.rejilla->second);
        }
    }
    for (std::uint8_t nivel = 0; nivel <= 2; ++nivel) {
        const Rejilla r = *rejillaDe(piezasDeNivel(nivel), "Horizontal");
        EXPECT_EQ(ultimaPiezaDeNivel(nivel) + 1, r.Columnas * r.Filas);
    }
}

TEST(Tablero, SoloUnaImagenMasAnchaQueAltaEsHorizontal)
{
    EXPECT_EQ(orientacionDe(1024, 768), "Horizontal");
    EXPECT_EQ(orientacionDe(768, 768), "Vertical");
    EXPECT_EQ(orientacionDe(768, 1024), "Vertical");
}

TEST(Tablero, ElRelojSoloAvanzaSiNadaLoPara)
{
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
    }
}

} // namespace
} // namespace tes
