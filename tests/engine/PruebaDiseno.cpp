// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the main window's board and of the sample window.
#include "engine/Diseno.h"
#include "engine/Tablero.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tes {
namespace {

bool pixelEntero(Twips v, Twips tpp)
{
    return std::fmod(v, tpp) == 0;
}

// Worked by hand from the layout's proportions: a 1024 x 768 screen at
// 15 twips per pixel, 12 pieces, landscape, a "Tiempo" label 600 twips wide.
TEST(Diseno, UnaPantallaDe1024Por768)
{
    const Tamano v = tamanoVentanaPrincipal(15360, 11520, true);
    EXPECT_FLOAT_EQ(v.ancho, 12800);
    EXPECT_FLOAT_EQ(v.alto, 11520 / 1.05);
    // As the toolkit applies it: 853 x 731 pixels.
    const DisenoTablero d = disenaTablero({12795, 10965}, true, 0, 600, 15);
    EXPECT_EQ(d.tablero, (Tamano{12675, 9135}));
    EXPECT_EQ(d.etiquetas[0], (Punto{1275, 9600}));
    EXPECT_EQ(d.etiquetas[1], (Punto{4230, 9600}));
    EXPECT_EQ(d.etiquetas[2], (Punto{4830, 9600}));
    EXPECT_EQ(d.etiquetas[3], (Punto{8445, 9600}));
    EXPECT_EQ(d.pieza, (Tamano{3015, 2850}));
    EXPECT_EQ(d.Ancho_pieza, 3168);
    EXPECT_EQ(d.Alto_pieza, 3045);
    EXPECT_EQ(d.casa, (Tamano{3180, 3045}));
    EXPECT_EQ(sitioCasilla(d, 4, 0, 15), (Punto{0, 0}));
    EXPECT_EQ(sitioCasilla(d, 4, 5, 15), (Punto{3165, 3045}));  // (3168 - 1) * 1, (3045 - 1) * 1
    EXPECT_EQ(sitioCasilla(d, 4, 11, 15), (Punto{9495, 6090}));  // (3168 - 3) * 3, (3045 - 2) * 2
}

// Every screen, pixel ratio, orientation and level: whole pixels, the
// board inside the window with its labels clear of it, and pieces at home
// that overlap their neighbours (no gap shows the board through a solved
// picture).
TEST(Diseno, CualquierPantallaNivelYOrientacion)
{
    struct Pantalla
    {
        int ancho, alto;
        Twips tpp;
    };
    const Pantalla pantallas[] = {{1024, 600, 15}, {1024, 768, 15}, {1366, 768, 15},
                                  {1920, 1080, 15}, {2560, 1440, 15}, {1280, 800, 7.5f},
                                  {1920, 1080, 10}, {1600, 900, 12}};
    for (const Pantalla& p : pantallas)
        for (bool horizontal : {true, false})
            for (std::uint8_t nivel = 0; nivel <= 2; ++nivel) {
                SCOPED_TRACE(testing::Message() << p.ancho << "x" << p.alto << " a " << p.tpp << ", "
                                                << (horizontal ? "horizontal" : "vertical") << ", nivel "
                                                << int(nivel));
                const Twips tpp = p.tpp;
                const Tamano pedido = tamanoVentanaPrincipal(p.ancho * tpp, p.alto * tpp, horizontal);
                const Tamano v{aPixelEntero(pedido.ancho, tpp), aPixelEntero(pedido.alto, tpp)};
                EXPECT_LE(v.ancho, p.ancho * tpp);
                EXPECT_LE(v.alto, p.alto * tpp);
                const DisenoTablero d = disenaTablero(v, horizontal, nivel, 40 * tpp, tpp);
                EXPECT_LE(d.tablero.ancho, v.ancho);
                EXPECT_LE(d.tablero.alto, v.alto);
                for (const Punto& e : d.etiquetas) {
                    EXPECT_TRUE(pixelEntero(e.izquierda, tpp) && pixelEntero(e.arriba, tpp));
                    EXPECT_TRUE(horizontal ? e.arriba > d.tablero.alto : e.izquierda > d.tablero.ancho);
                }
                for (Twips t : {d.tablero.ancho, d.tablero.alto, d.pieza.ancho, d.pieza.alto, d.casa.ancho,
                                d.casa.alto})
                    EXPECT_TRUE(pixelEntero(t, tpp)) << t;
                // A piece away from home leaves the board visible around it.
                EXPECT_LT(d.pieza.ancho, d.casa.ancho);
                EXPECT_LT(d.pieza.alto, d.casa.alto);

                const Rejilla r = *rejillaDe(piezasDeNivel(nivel), horizontal ? "Horizontal" : "Vertical");
                for (std::int16_t k = 0; k < r.Columnas * r.Filas; ++k) {
                    const Punto s = sitioCasilla(d, r.Columnas, k, tpp);
                    if (k % r.Columnas + 1 < r.Columnas) {
                        EXPECT_GE(s.izquierda + d.casa.ancho, sitioCasilla(d, r.Columnas, k + 1, tpp).izquierda)
                            << "hueco a la derecha de " << k;
                    }
                    if (k + r.Columnas < r.Columnas * r.Filas) {
                        EXPECT_GE(s.arriba + d.casa.alto, sitioCasilla(d, r.Columnas, k + r.Columnas, tpp).arriba)
                            << "hueco debajo de " << k;
                    }
                }
            }
}

TEST(Diseno, LaMuestraPequenaYGrande)
{
    struct Caso
    {
        bool horizontal, grande;
        Tamano ventana;
    };
    // A quarter or half of the screen's height; as wide as the orientation.
    const Caso casos[] = {
        {true, false, {15360 / 4.f, 11520 / 4.f}},
        {true, true, {15360 / 2.f, 11520 / 2.f}},
        {false, false, {15360 / 8.f, 11520 / 4.f}},
        {false, true, {15360 / 4.f, 11520 / 2.f}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.grande);
        const Tamano v = tamanoMuestra(15360, 11520, c.horizontal, c.grande);
        EXPECT_EQ(v, c.ventana);
        const Tamano aplicado{aPixelEntero(v.ancho, 15), aPixelEntero(v.alto, 15)};
        const Tamano i = imagenMuestra(aplicado, c.grande, 15);
        EXPECT_TRUE(pixelEntero(i.ancho, 15) && pixelEntero(i.alto, 15));
        EXPECT_LT(i.ancho, aplicado.ancho);
        EXPECT_LT(i.alto, aplicado.alto);
        EXPECT_GT(i.ancho, aplicado.ancho * 0.95f);
    }
}

} // namespace
} // namespace tes
