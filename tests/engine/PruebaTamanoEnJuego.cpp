// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TamanoEnJuego.h"
#include "engine/Tablero.h"

#include <gtest/gtest.h>

namespace tes {
namespace {

// One row of a size table: the picture's pixel size, the screen's, and the size expected back;
// both the tamanoEnJuego and tamanoFotoEnJuego tables use it.
struct CasoTamano
{
    const char* nombre;
    TamanoPixeles dibujo;
    TamanoPixeles pantalla;
    TamanoPixeles esperado;
};

TEST(TamanoEnJuego, TablaDeCasos)
{
    // A picture larger than twice the screen shrinks in proportion to fit it: 6000 x 4000 in 2048
    // x 1536 is held by the width, 4000 * 2048 / 6000 = 1365.33 high, given as 1365; 4000 x 6000
    // is held by the height, 1536 high and 1024 wide. Near-square pictures round so they don't
    // turn square (1024.5 becomes 1025), a very long strip keeps at least 1 pixel, and a 0 x 0
    // screen leaves the picture as it is.
    const CasoTamano casos[] = {
        {"foto apaisada de 24 MP en 1024 x 768", {6000, 4000}, {1024, 768}, {2048, 1365}},
        {"foto vertical de 24 MP en 1024 x 768", {4000, 6000}, {1024, 768}, {1024, 1536}},
        {"foto cuadrada", {5000, 5000}, {1024, 768}, {1536, 1536}},
        {"ya cabe: se queda como está", {1600, 1200}, {1024, 768}, {1600, 1200}},
        {"justo el doble de la pantalla", {2048, 1536}, {1024, 768}, {2048, 1536}},
        {"pantalla de alta densidad (2560 x 1600 puntos)", {6000, 4000}, {2560, 1600}, {4800, 3200}},
        {"pantalla desconocida: se queda como está", {6000, 4000}, {0, 0}, {6000, 4000}},
        {"casi cuadrada apaisada sigue apaisada", {2049, 2048}, {512, 512}, {1025, 1024}},
        {"casi cuadrada vertical sigue vertical", {2048, 2049}, {512, 512}, {1024, 1025}},
        {"tira muy larga no queda en cero", {100000, 10}, {1024, 768}, {2048, 1}},
    };
    for (const CasoTamano& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TamanoPixeles r = tamanoEnJuego(c.dibujo, c.pantalla);
        // The result is printed so a mismatch shows both sizes.
        EXPECT_EQ(r, c.esperado) << r.ancho << " x " << r.alto;
    }
}

// Whatever the sizes, the kept picture never grows, fits twice the screen
// when it was larger, and keeps the orientation that chooses the grid.
TEST(TamanoEnJuego, NuncaCreceYConservaLaOrientacion)
{
    const TamanoPixeles pantalla{640, 480};
    // Steps of 7 and 3 cover many ratios around the 1280 x 960 limit that twice this screen gives,
    // with pictures both under and over it.
    for (int ancho = 1200; ancho <= 1400; ancho += 7)
        for (int alto = 900; alto <= 1400; alto += 3) {
            const TamanoPixeles r = tamanoEnJuego({ancho, alto}, pantalla);
            SCOPED_TRACE(std::to_string(ancho) + " x " + std::to_string(alto));
            EXPECT_LE(r.ancho, ancho);
            EXPECT_LE(r.alto, alto);
            // One pixel over twice the screen is allowed, as the rounding that keeps an
            // orientation can add one: 2049 x 2048 became 1025 x 1024 against a 1024 limit in the
            // table.
            EXPECT_LE(r.ancho, 2 * pantalla.ancho + 1);
            EXPECT_LE(r.alto, 2 * pantalla.alto + 1);
            EXPECT_EQ(orientacionDe(static_cast<std::int16_t>(r.ancho), static_cast<std::int16_t>(r.alto)),
                      orientacionDe(static_cast<std::int16_t>(ancho), static_cast<std::int16_t>(alto)));
            // A square stays square and a picture that isn't square never becomes one.
            EXPECT_EQ(r.ancho == r.alto, ancho == alto);
        }
}

// A row for octavosEnJuego: the decoded size, the limit from tamanoEnJuego, and the expected count
// of eighths of full size, 8 for whole and 0 when none fits.
struct CasoOctavos
{
    const char* nombre;
    TamanoPixeles dibujo;
    TamanoPixeles tope;
    int octavos;
};

TEST(OctavosEnJuego, TablaDeCasos)
{
    // Half of 8001 is 4000.5, rounded up to 4001, too wide for 4000, so 0; 5000 x 3000 at five
    // eighths is 3125 x 1875, inside 3600 x 2160, while six eighths is 3750 wide, so 5. Half of
    // 4322 x 4321 rounds to 2161 x 2161, square, so 0.
    const CasoOctavos casos[] = {
        {"24 MP en 1920 x 1080: la mitad", {6000, 4000}, {3240, 2160}, 4},
        {"24 MP vertical en 1920 x 1080: menos de la mitad", {4000, 6000}, {1440, 2160}, 0},
        {"ya cabe: entera", {1600, 1200}, {1600, 1200}, 8},
        {"redondeo hacia arriba: 8001 no cabe en la mitad de 4000", {8001, 6000}, {4000, 3000}, 0},
        {"cinco octavos", {5000, 3000}, {3600, 2160}, 5},
        {"casi cuadrada: la mitad la haría cuadrada", {4322, 4321}, {2161, 2160}, 0},
        {"casi cuadrada que sigue apaisada a la mitad", {4330, 4320}, {2165, 2160}, 4},
        {"ni un octavo cabe", {100000, 10}, {2048, 1}, 0},
    };
    for (const CasoOctavos& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(octavosEnJuego(c.dibujo, c.tope), c.octavos);
    }
}

// Straight from the decoder, the picture in play fits tamanoEnJuego's size,
// keeps its orientation and is at least the screen's size (at most an eighth
// smaller each way than twice the screen).
TEST(OctavosEnJuego, CabeConservaLaOrientacionYCubreLaPantalla)
{
    const TamanoPixeles pantalla{1024, 768};
    for (int ancho = 2100; ancho <= 9000; ancho += 211)
        for (int alto = 1600; alto <= 9000; alto += 157) {
            SCOPED_TRACE(std::to_string(ancho) + " x " + std::to_string(alto));
            const TamanoPixeles tope = tamanoEnJuego({ancho, alto}, pantalla);
            const int octavos = octavosEnJuego({ancho, alto}, tope);
            // With 0 the picture is scaled straight to tope, so the checks below cover only sizes
            // in eighths.
            if (octavos == 0)
                continue;  // scaled to tope itself
            // A nonzero count is never below half size.
            ASSERT_GE(octavos, 4);
            const TamanoPixeles r = aOctavos({ancho, alto}, octavos);
            EXPECT_LE(r.ancho, tope.ancho);
            EXPECT_LE(r.alto, tope.alto);
            EXPECT_EQ(orientacionDe(static_cast<std::int16_t>(r.ancho), static_cast<std::int16_t>(r.alto)),
                      orientacionDe(static_cast<std::int16_t>(ancho), static_cast<std::int16_t>(alto)));
            // At least one side reaches the screen's side, or the picture's own side when smaller,
            // so the picture still covers the screen that way.
            EXPECT_TRUE(r.ancho >= std::min(ancho, pantalla.ancho) || r.alto >= std::min(alto, pantalla.alto));
        }
}

TEST(TamanoFotoEnJuego, TablaDeCasos)
{
    // 4032 x 3024 on 1920 x 1080 has a limit of 2880 x 2160; five eighths, 2520 x 1890, fits and
    // six eighths, 3024 x 2268, is too tall. For 4000 x 6000 the limit is 1440 x 2160, half is
    // 2000 x 3000, too large, so the limit itself is the answer.
    const CasoTamano casos[] = {
        {"12 MP de un teléfono en 1920 x 1080: cinco octavos", {4032, 3024}, {1920, 1080}, {2520, 1890}},
        {"12 MP vertical en 1920 x 1080: la mitad", {3024, 4032}, {1920, 1080}, {1512, 2016}},
        {"24 MP vertical en 1920 x 1080: ningún octavo, el tope", {4000, 6000}, {1920, 1080}, {1440, 2160}},
        {"24 MP en 1920 x 1080: la mitad", {6000, 4000}, {1920, 1080}, {3000, 2000}},
        {"ya cabe: entera", {1600, 1200}, {1920, 1080}, {1600, 1200}},
        {"casi cuadrada sin octavo: el tope", {4322, 4321}, {1920, 1080}, {2161, 2160}},
        {"pantalla desconocida: entera", {4032, 3024}, {0, 0}, {4032, 3024}},
    };
    for (const CasoTamano& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TamanoPixeles r = tamanoFotoEnJuego(c.dibujo, c.pantalla);
        EXPECT_EQ(r, c.esperado) << r.ancho << " x " << r.alto;
    }
}

// It is exactly what the two steps of a JPEG's decode for play give: its
// eighths when they fit, the screens' size when they do not.
TEST(TamanoFotoEnJuego, EsLoQueDaLaDecodificacionDeUnJPEG)
{
    const TamanoPixeles pantalla{1280, 800};
    for (int ancho = 1000; ancho <= 9000; ancho += 263)
        for (int alto = 700; alto <= 9000; alto += 311) {
            SCOPED_TRACE(std::to_string(ancho) + " x " + std::to_string(alto));
            const TamanoPixeles tope = tamanoEnJuego({ancho, alto}, pantalla);
            const int octavos = octavosEnJuego({ancho, alto}, tope);
            const TamanoPixeles r = tamanoFotoEnJuego({ancho, alto}, pantalla);
            // The photo size is the eighths size when any fit and the limit otherwise, tying
            // tamanoFotoEnJuego to the other two functions.
            EXPECT_EQ(r, octavos > 0 ? aOctavos({ancho, alto}, octavos) : tope);
            EXPECT_LE(r.ancho, tope.ancho);
            EXPECT_LE(r.alto, tope.alto);
        }
}

} // namespace
} // namespace tes
