// SPDX-License-Identifier: GPL-3.0-or-later
// The deal of a new game.
#include "engine/Reparto.h"

#include <gtest/gtest.h>

#include <algorithm>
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
