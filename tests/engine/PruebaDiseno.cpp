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

// Worked out by hand at 15 twips a pixel, every size rounded to whole
// pixels as the toolkit applies it, and a "Tiempo" label 570 twips wide:
// 1920 x 1080 landscape: window 28800 / 1.2 = 24000, 16200 / 1.05 =
// 15428.6 -> 1029 px = 15435; board 24000 / 1.01 = 23762.4 -> 1584 px =
// 23760, 15435 / 1.2 = 12862.5 -> 858 px = 12870; level 0 image
// Int(23760 / 4.2) = 5657 -> 377 px = 5655; pitch Int(23760 / 4) = 5940.
TEST(Diseno, LaDisposicionSigueLaPantallaLaOrientacionYElNivel)
{
    struct Caso
    {
        int anchoPantalla, altoPantalla;
        bool horizontal;
        std::uint8_t nivel;
        Twips FW, FH, BW, BH;
        Twips anchoImagen, altoImagen;
        std::int16_t Ancho_pieza, Alto_pieza;
    };
    const Caso casos[] = {
        {1920, 1080, true, 0, 24000, 15435, 23760, 12870, 5655, 4020, 5940, 4290},
        {1920, 1080, true, 1, 24000, 15435, 23760, 12870, 2895, 2070, 2970, 2145},
        {1920, 1080, true, 2, 24000, 15435, 23760, 12870, 1440, 1035, 1485, 1072},
        {1920, 1080, false, 0, 18000, 15435, 15000, 14295, 4680, 3405, 5000, 3573},
        {1920, 1080, false, 1, 18000, 15435, 15000, 14295, 2415, 1740, 2500, 1786},
        {1920, 1080, false, 2, 18000, 15435, 15000, 14295, 1215, 870, 1250, 893},
        {1366, 768, true, 0, 17070, 10965, 16905, 9135, 4020, 2850, 4226, 3045},
        {1366, 768, true, 1, 17070, 10965, 16905, 9135, 2055, 1470, 2113, 1522},
        {1366, 768, true, 2, 17070, 10965, 16905, 9135, 1020, 735, 1056, 761},
        {1366, 768, false, 0, 12810, 10965, 10680, 10155, 3330, 2415, 3560, 2538},
        {1366, 768, false, 1, 12810, 10965, 10680, 10155, 1725, 1245, 1780, 1269},
        {1366, 768, false, 2, 12810, 10965, 10680, 10155, 855, 615, 890, 634},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.anchoPantalla << (c.horizontal ? " horizontal " : " vertical ")
                                        << int(c.nivel));
        const Tamano pedido = tamanoVentanaPrincipal(c.anchoPantalla * 15.f, c.altoPantalla * 15.f, c.horizontal);
        const Tamano ventana{aPixelEntero(pedido.ancho, 15), aPixelEntero(pedido.alto, 15)};
        EXPECT_EQ(ventana, (Tamano{c.FW, c.FH}));
        const DisenoTablero d = disenaTablero(ventana, c.horizontal, c.nivel, 570, 15);
        EXPECT_EQ(d.tablero, (Tamano{c.BW, c.BH}));
        EXPECT_EQ(d.pieza, (Tamano{c.anchoImagen, c.altoImagen}));
        EXPECT_EQ(d.Ancho_pieza, c.Ancho_pieza);
        EXPECT_EQ(d.Alto_pieza, c.Alto_pieza);
        // A piece at home: the pitch, to whole pixels.
        EXPECT_EQ(d.casa, (Tamano{aPixelEnteroArriba(c.Ancho_pieza, 15), aPixelEnteroArriba(c.Alto_pieza, 15)}));
    }
}

// The same 1920 x 1080 screen: the labels in a row under a landscape board,
// in a column right of an upright one.
TEST(Diseno, LasEtiquetasVanDebajoEnHorizontalYALaDerechaEnVertical)
{
    // 23760 / 10 = 2376 -> 158 px; 23760 / 3 = 7920; + Label2's 570;
    // 23760 / 1.5 = 15840; (15435 - 12870) / 4 + 12870 = 13511.25 -> 901 px.
    const DisenoTablero h = disenaTablero({24000, 15435}, true, 0, 570, 15);
    EXPECT_EQ(h.etiquetas[0], (Punto{2370, 13515}));
    EXPECT_EQ(h.etiquetas[1], (Punto{7920, 13515}));
    EXPECT_EQ(h.etiquetas[2], (Punto{8490, 13515}));
    EXPECT_EQ(h.etiquetas[3], (Punto{15840, 13515}));
    // (18000 - 15000) / 5 + 15000 = 15600; + 570 = 16170; tops 14295 / 10 =
    // 1429.5 -> 95 px, 14295 / 3 = 4765 -> 318 px, 14295 / 1.5 = 9530 -> 635 px.
    const DisenoTablero v = disenaTablero({18000, 15435}, false, 0, 570, 15);
    EXPECT_EQ(v.etiquetas[0], (Punto{15600, 1425}));
    EXPECT_EQ(v.etiquetas[1], (Punto{15600, 4770}));
    EXPECT_EQ(v.etiquetas[2], (Punto{16170, 4770}));
    EXPECT_EQ(v.etiquetas[3], (Punto{15600, 9525}));
}

// Slots stand at (pitch - x) * x across and (pitch - y) * y down, to whole
// pixels: slot 1 of a 4 x 3 board at pitch - 1, slot 3 at 3 x (pitch - 3).
TEST(Diseno, LasPiezasSeColocanEnPasoMenosColumnaPorColumna)
{
    struct Caso
    {
        std::uint8_t nivel;
        std::uint8_t columnas;
        std::int16_t casilla;
        int x, y;
    };
    const Caso casos[] = {
        {0, 4, 0, 0, 0}, {0, 4, 1, 1, 0}, {0, 4, 3, 3, 0}, {0, 4, 4, 0, 1}, {0, 4, 11, 3, 2},
        {2, 16, 15, 15, 0}, {2, 16, 191, 15, 11},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "nivel " << int(c.nivel) << ", casilla " << c.casilla);
        const DisenoTablero d = disenaTablero({24000, 15435}, true, c.nivel, 570, 15);
        const Punto s = sitioCasilla(d, c.columnas, c.casilla, 15);
        EXPECT_EQ(s.izquierda, aPixelEntero(static_cast<Twips>((d.Ancho_pieza - c.x) * c.x), 15));
        EXPECT_EQ(s.arriba, aPixelEntero(static_cast<Twips>((d.Alto_pieza - c.y) * c.y), 15));
    }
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

                const Rejilla r = rejillaDe(nivel, horizontal ? Orientacion::Horizontal : Orientacion::Vertical);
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
