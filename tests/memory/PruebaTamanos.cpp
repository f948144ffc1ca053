// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes and positions: whole pixels on the way in, the same on the way out.
#include "platform/Lienzo.h"
#include "memory/EtiquetaMemoria.h"
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tes {
namespace {

TEST(TamanosMemoria, PantallaEnTwips)
{
    // Screen size in twips is pixels times twips per pixel. For example, 1366×768 at 15 gives
    // 20490×11520.
    for (const PantallaMemoria p : {PantallaMemoria{}, PantallaMemoria{1366, 768, 15}, PantallaMemoria{2560, 1440, 12}}) {
        ConfiguracionMemoria c;
        c.pantalla = p;
        PlataformaMemoria plat(c);
        EXPECT_FLOAT_EQ(plat.anchoPantalla(), static_cast<float>(p.anchoPixeles) * p.twipsPorPixel);
        EXPECT_FLOAT_EQ(plat.altoPantalla(), static_cast<float>(p.altoPixeles) * p.twipsPorPixel);
        EXPECT_FLOAT_EQ(plat.twipsPorPixel(), p.twipsPorPixel);
    }
}

// Every property written to any kind of control reads back as redondea of
// what was written, and is a whole number of pixels, on screens of other
// densities than the usual one.
TEST(TamanosMemoria, CadaPropiedadSeLeeRedondeada)
{
    // A fixed seed makes the 200 random values the same on every run.
    std::mt19937 azar(20240611);
    std::uniform_real_distribution<float> valor(0.0f, 30000.0f);
    for (const Twips tpp : {12.0f, 20.0f}) {
        ConfiguracionMemoria c;
        c.pantalla.twipsPorPixel = tpp;
        PlataformaMemoria plat(c);
        auto ventana = plat.creaVentana({});
        auto tablero = ventana->creaLienzo({});
        auto imagen = ventana->creaImagen(AjusteImagen::Natural);
        auto etiqueta = ventana->creaEtiqueta({});
        std::vector<Control*> controles{tablero.get(), imagen.get(), etiqueta.get()};
        for (int vuelta = 0; vuelta < 200; ++vuelta) {
            const float v = valor(azar);
            for (Control* ctl : controles) {
                // Left ranges from −15000 to 15000, so rounding is checked on negative positions
                // as well.
                ctl->izquierda(v - 15000.0f);
                ctl->arriba(v / 3.0f);
                ctl->ancho(v);
                ctl->alto(v / 7.0f);
                EXPECT_FLOAT_EQ(ctl->izquierda(), plat.redondea(v - 15000.0f));
                EXPECT_FLOAT_EQ(ctl->arriba(), plat.redondea(v / 3.0f));
                EXPECT_FLOAT_EQ(ctl->ancho(), plat.redondea(v));
                EXPECT_FLOAT_EQ(ctl->alto(), plat.redondea(v / 7.0f));
                // Widths read back as whole pixels. At 12 twips per pixel, a width of 3000 is
                // exactly 250 pixels.
                const float pixeles = ctl->ancho() / tpp;
                EXPECT_FLOAT_EQ(pixeles, std::round(pixeles));
            }
            ventana->ancho(v + 1000.0f);
            ventana->alto(v + 2000.0f);
            // mueve sets left and top together; top is negative here, so negative window positions
            // are rounded too.
            ventana->mueve(v / 2.0f, -v / 5.0f);
            EXPECT_FLOAT_EQ(ventana->ancho(), plat.redondea(v + 1000.0f));
            EXPECT_FLOAT_EQ(ventana->alto(), plat.redondea(v + 2000.0f));
            EXPECT_FLOAT_EQ(ventana->izquierda(), plat.redondea(v / 2.0f));
            EXPECT_FLOAT_EQ(ventana->arriba(), plat.redondea(-v / 5.0f));
        }
    }
}

// One frame case: the design flags plus the frame sizes in pixels. An empty MarcosVentana keeps
// its defaults.
struct CasoMarcos
{
    bool sinBarraTitulo;
    bool conMenu;
    MarcosVentana marcos;
};

// Outer size written, inner size = outer less both borders and the caption
// bar (a window without title bar has neither) and the menu bar (with a
// menu).
TEST(TamanosMemoria, InteriorEsExteriorMenosMarcos)
{
    // The first four cases combine the flags with default frames. The last two give their own
    // border, title and menu sizes in pixels, one of them with a zero border.
    const CasoMarcos casos[] = {
        {false, false, {}},
        {false, true, {}},
        {true, false, {}},
        {true, true, {}},
        {false, true, {1, 20, 19}},
        {true, false, {0, 30, 20}},
    };
    for (const auto& caso : casos) {
        ConfiguracionMemoria c;
        c.marcos = caso.marcos;
        PlataformaMemoria plat(c);
        DisenoVentana d;
        d.sinBarraTitulo = caso.sinBarraTitulo;
        d.conMenu = caso.conMenu;
        auto v = plat.creaVentana(d);
        // The outer size is written, and inner size is checked against the outer size read back,
        // so rounding of the outer size does not affect the comparison.
        v->ancho(plat.anchoPantalla() / 1.2f);
        v->alto(plat.altoPantalla() / 1.05f);
        const float tpp = plat.twipsPorPixel();
        const int borde = caso.sinBarraTitulo ? 0 : caso.marcos.bordePixeles;
        // Example: the case {false, true, {1, 20, 19}} has border 1, and vertical 2×1 + 20 + 19 =
        // 41 pixels. Inner height is then outer height less 41 × twips per pixel.
        const int vertical = 2 * borde + (caso.sinBarraTitulo ? 0 : caso.marcos.tituloPixeles)
                             + (caso.conMenu ? caso.marcos.menuPixeles : 0);
        EXPECT_FLOAT_EQ(v->anchoInterior(), v->ancho() - static_cast<float>(2 * borde) * tpp);
        EXPECT_FLOAT_EQ(v->altoInterior(), v->alto() - static_cast<float>(vertical) * tpp);
    }
}

TEST(TamanosMemoria, InteriorDeDisenoDaElExterior)
{
    PlataformaMemoria plat;
    DisenoVentana d;
    // A design that gives the inner size yields an outer size that adds back both borders
    // horizontally, and both borders plus the title vertically. No menu term is added, as this
    // design asks for no menu.
    d.anchoInterior = 4815;
    d.altoInterior = 4050;
    auto v = plat.creaVentana(d);
    const MarcosVentana m = plat.marcos();
    EXPECT_FLOAT_EQ(v->ancho(), v->anchoInterior() + static_cast<float>(2 * m.bordePixeles) * plat.twipsPorPixel());
    EXPECT_FLOAT_EQ(v->alto(), v->altoInterior() + static_cast<float>(2 * m.bordePixeles + m.tituloPixeles) * plat.twipsPorPixel());
}

TEST(TamanosMemoria, EtiquetaAjustadaMideSuTexto)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    EstiloEtiqueta ajustada;
    ajustada.autoAjuste = true;
    auto e = v->creaEtiqueta(ajustada);
    // An auto-sized label is PixelesPorCaracter pixels per character wide, so empty text gives
    // width 0. Characters are counted rather than bytes: the last text is 13 characters though ñ
    // and ú take two bytes each in UTF-8.
    for (const std::string texto : {"", "Quedan 12", "0:0:7", "Pequeña ñandú"}) {
        e->caption(texto);
        EXPECT_FLOAT_EQ(e->ancho(), static_cast<float>(EtiquetaMemoria::PixelesPorCaracter * cuentaCaracteres(texto))
                                        * plat.twipsPorPixel());
    }
    EXPECT_EQ(cuentaCaracteres("Pequeña ñandú"), 13);
}

} // namespace
} // namespace tes
