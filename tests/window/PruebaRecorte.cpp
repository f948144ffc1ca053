// SPDX-License-Identifier: GPL-3.0-or-later
// The picture-slicing control: cells tile the picture exactly.
#include "picture/PictureClip.h"
#include "platform/Plataforma.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tes {
namespace {

// A picture source that only reports a fixed size, which is enough for PictureClip to slice it
// without any pixels.
class FuenteDePrueba : public FuenteDibujo
{
public:
    FuenteDePrueba(int ancho, int alto) : ancho_(ancho), alto_(alto) {}
    int ancho() const override { return ancho_; }
    int alto() const override { return alto_; }

private:
    int ancho_, alto_;
};

struct CasoRecorte
{
    int ancho, alto, columnas, filas;
};

TEST(Recorte, LasCeldasCubrenLaImagenSinHuecosNiSolapes)
{
    // Sizes that do not divide evenly (1001 over 8 is 125.125) and pictures smaller than the grid.
    // With 15 pixels across 16 columns, the exact-cover check leaves fifteen one-pixel columns and
    // one with no width.
    const CasoRecorte casos[] = {
        {1001, 667, 8, 6},  {1001, 667, 16, 12}, {667, 1001, 6, 8}, {667, 1001, 12, 16},
        {1024, 768, 4, 3},  {1024, 768, 16, 12}, {7, 5, 4, 3},      {15, 15, 16, 12},
        {6000, 4000, 16, 12}, {4000, 6000, 12, 16},
    };
    for (const CasoRecorte& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto) + " / " + std::to_string(c.columnas) +
                     "x" + std::to_string(c.filas));
        PictureClip clip;
        clip.Picture(Dibujo(std::make_shared<FuenteDePrueba>(c.ancho, c.alto)));
        clip.Cols(static_cast<std::int16_t>(c.columnas));
        clip.Rows(static_cast<std::int16_t>(c.filas));
        // One counter per pixel, raised by each cell that covers it. The final pass demands
        // exactly one, so 0 means a gap and 2 an overlap.
        std::vector<int> cubierto(static_cast<std::size_t>(c.ancho) * c.alto, 0);
        for (int i = 0; i < c.columnas * c.filas; ++i) {
            const Dibujo celda = clip.GraphicCell(i);
            const RectPixeles& r = celda.recorte();
            // Row by row from the top left.
            EXPECT_EQ(r.x, rectCelda(c.ancho, c.alto, c.columnas, c.filas, i % c.columnas).x);
            EXPECT_EQ(r.y, rectCelda(c.ancho, c.alto, c.columnas, c.filas, (i / c.columnas) * c.columnas).y);
            // Every cell within one pixel of its share.
            EXPECT_LE(std::abs(r.ancho * c.columnas - c.ancho), c.columnas);
            EXPECT_LE(std::abs(r.alto * c.filas - c.alto), c.filas);
            // A view of the one picture, not a copy.
            EXPECT_EQ(celda.fuente(), clip.Picture().fuente());
            for (int y = r.y; y < r.y + r.alto; ++y)
                for (int x = r.x; x < r.x + r.ancho; ++x)
                    ++cubierto[static_cast<std::size_t>(y) * c.ancho + x];
        }
        for (std::size_t p = 0; p < cubierto.size(); ++p)
            ASSERT_EQ(cubierto[p], 1) << "pixel " << p % c.ancho << "," << p / c.ancho;
    }
}

TEST(Recorte, FueraDeLaRejillaOSinImagenEsUnError)
{
    PictureClip clip;
    // With no picture set, even cell 0 is an error. With 4 by 3, indices 0 to 11 are valid and 12
    // or -1 throw.
    EXPECT_THROW(clip.GraphicCell(0), ErrorPlataforma);
    clip.Picture(Dibujo(std::make_shared<FuenteDePrueba>(100, 50)));
    clip.Cols(4);
    clip.Rows(3);
    EXPECT_NO_THROW(clip.GraphicCell(11));
    EXPECT_THROW(clip.GraphicCell(12), ErrorPlataforma);
    EXPECT_THROW(clip.GraphicCell(-1), ErrorPlataforma);
    EXPECT_EQ(clip.Width(), 100);
    EXPECT_EQ(clip.Height(), 50);
}

} // namespace
} // namespace tes
