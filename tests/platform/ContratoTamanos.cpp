// SPDX-License-Identifier: GPL-3.0-or-later
// Screen size, whole pixels on the way in and out, inner and outer window
// sizes, autosized labels.
#include "Contrato.h"

#include <cmath>
#include <random>
#include <vector>

namespace tes::prueba {
namespace {

bool pixelesEnteros(Twips v, Twips tpp)
{
    return std::fmod(v, tpp) == 0.0f;
}

DisenoVentana diseno(bool conMenu, bool sinBarraTitulo = false)
{
    DisenoVentana d;
    d.titulo = "Prueba";
    d.conMenu = conMenu;
    d.sinBarraTitulo = sinBarraTitulo;
    return d;
}

} // namespace

TEST_P(Contrato, PantallaEnTwips)
{
    EXPECT_EQ(p().twipsPorPixel(), 15.0f);
    EXPECT_EQ(p().tamanoPantalla(), (Tamano{1920.0f * 15, 1080.0f * 15}));
    EXPECT_EQ(p().anchoPantalla(), 1920.0f * 15);
    EXPECT_EQ(p().altoPantalla(), 1080.0f * 15);
}

// Every position and size written to any kind of control, and to a window,
// reads back as redondea of what was written: whole pixels.
TEST_P(Contrato, CadaPropiedadSeLeeRedondeada)
{
    auto ventana = p().creaVentana(diseno(false));
    auto tablero = ventana->creaLienzo({});
    auto imagen = ventana->creaImagen(AjusteImagen::Natural);
    auto etiqueta = ventana->creaEtiqueta({});
    const std::vector<Control*> controles{tablero.get(), imagen.get(), etiqueta.get()};

    // Values on both sides of a half pixel, fractions as the layout makes
    // them, then values drawn at random.
    std::vector<float> valores{0.0f, 7.4f, 7.6f, 22.4f, 22.6f, 1000.0f, 1234.5f, 16000.0f / 16.5f, 18000.0f / 12.4f};
    std::mt19937 azar(20240611);
    std::uniform_real_distribution<float> valor(0.0f, 30000.0f);
    for (int vuelta = 0; vuelta < 100; ++vuelta)
        valores.push_back(valor(azar));

    const Twips tpp = p().twipsPorPixel();
    for (const float v : valores) {
        SCOPED_TRACE(v);
        for (Control* ctl : controles) {
            ctl->coloca({v - 15000.0f, v / 3.0f, v, v / 7.0f});
            Recuadro esperado{p().redondea(v - 15000.0f), p().redondea(v / 3.0f), p().redondea(v),
                               p().redondea(v / 7.0f)};
            EXPECT_EQ(ctl->rect(), esperado);
            EXPECT_TRUE(pixelesEnteros(ctl->ancho(), tpp));
            // One side at a time: the others stay as they were.
            ctl->izquierda(v / 2.0f);
            esperado.izquierda = p().redondea(v / 2.0f);
            EXPECT_EQ(ctl->rect(), esperado);
            ctl->arriba(v / 5.0f);
            esperado.arriba = p().redondea(v / 5.0f);
            EXPECT_EQ(ctl->rect(), esperado);
            ctl->ancho(v / 4.0f);
            esperado.ancho = p().redondea(v / 4.0f);
            EXPECT_EQ(ctl->rect(), esperado);
            ctl->alto(v / 6.0f);
            esperado.alto = p().redondea(v / 6.0f);
            EXPECT_EQ(ctl->rect(), esperado);
            EXPECT_EQ(ctl->izquierda(), esperado.izquierda);
            EXPECT_EQ(ctl->arriba(), esperado.arriba);
            EXPECT_EQ(ctl->ancho(), esperado.ancho);
            EXPECT_EQ(ctl->alto(), esperado.alto);
        }
        ventana->dimensiona({v + 1000.0f, v + 2000.0f});
        ventana->mueve(v / 2.0f, -v / 5.0f);
        EXPECT_EQ(ventana->marco(), (Recuadro{p().redondea(v / 2.0f), p().redondea(-v / 5.0f),
                                               p().redondea(v + 1000.0f), p().redondea(v + 2000.0f)}));
        ventana->ancho(v + 3000.0f);
        EXPECT_EQ(ventana->ancho(), p().redondea(v + 3000.0f));
        EXPECT_EQ(ventana->alto(), p().redondea(v + 2000.0f));
        ventana->alto(v + 4000.0f);
        EXPECT_EQ(ventana->ancho(), p().redondea(v + 3000.0f));
        EXPECT_EQ(ventana->alto(), p().redondea(v + 4000.0f));
        EXPECT_EQ(ventana->izquierda(), p().redondea(v / 2.0f));
        EXPECT_EQ(ventana->arriba(), p().redondea(-v / 5.0f));
    }
}

// A size below zero is no size at all; a position may be negative.
TEST_P(Contrato, TamanoNegativoSeQuedaEnCero)
{
    auto ventana = p().creaVentana(diseno(false));
    auto imagen = ventana->creaImagen(AjusteImagen::Natural);
    auto tablero = ventana->creaLienzo({});
    for (Control* ctl : std::vector<Control*>{imagen.get(), tablero.get()}) {
        ctl->ancho(px(20));
        ctl->alto(px(20));
        ctl->ancho(-15);
        ctl->alto(-1000);
        EXPECT_EQ(ctl->ancho(), 0.0f);
        EXPECT_EQ(ctl->alto(), 0.0f);
        ctl->izquierda(-300);
        EXPECT_EQ(ctl->izquierda(), -300.0f);
    }
}

// The inner size asked at creation holds whatever the frame; the outer size
// written stays as asked, and the frame and the menu bar come off it.
TEST_P(Contrato, InteriorEsExteriorMenosMarcoYMenu)
{
    struct Medidas
    {
        Twips marcoAncho, marcoAlto;
    };
    std::vector<Medidas> vistas;
    for (const bool conMenu : {false, true}) {
        SCOPED_TRACE(conMenu);
        DisenoVentana d = diseno(conMenu);
        d.anchoInterior = 4815;
        d.altoInterior = 4050;
        auto v = p().creaVentana(d);
        if (conMenu)
            v->creaMenu(nullptr, "Opciones");
        EXPECT_EQ(v->interior(), (Tamano{p().redondea(4815), p().redondea(4050)}));
        EXPECT_EQ(v->anchoInterior(), p().redondea(4815));
        EXPECT_EQ(v->altoInterior(), p().redondea(4050));

        const Twips ancho = p().anchoPantalla() / 1.2f, alto = p().altoPantalla() / 1.05f;
        v->dimensiona({ancho, alto});
        v->mueve(px(40), px(30));
        conductor().muestra(*v);
        EXPECT_EQ(v->marco(), (Recuadro{px(40), px(30), p().redondea(ancho), p().redondea(alto)}));
        EXPECT_LT(v->anchoInterior(), v->ancho());
        EXPECT_LT(v->altoInterior(), v->alto());
        vistas.push_back({v->ancho() - v->anchoInterior(), v->alto() - v->altoInterior()});
        v->oculta();
        EXPECT_FALSE(v->visible());
    }
    // The menu bar takes height, not width.
    EXPECT_EQ(vistas[1].marcoAncho, vistas[0].marcoAncho);
    EXPECT_GT(vistas[1].marcoAlto, vistas[0].marcoAlto);
}

// A window that belongs to another (the sample window, the main window's)
// is shown, placed, sized and hidden as any other, shown before its owner
// or after it, and may be handed over to none.
TEST_P(Contrato, UnaVentanaConDuenaSeMuestraYColocaComoLasDemas)
{
    auto duena = p().creaVentana(diseno(true));
    duena->ancho(px(400));
    duena->alto(px(300));
    for (const bool duenaAntes : {false, true}) {
        SCOPED_TRACE(duenaAntes);
        auto v = p().creaVentana(diseno(false));
        v->perteneceA(duena.get());
        if (duenaAntes)
            conductor().muestra(*duena);
        v->ancho(px(300));
        v->alto(px(200));
        v->mueve(px(50), px(60));
        conductor().muestra(*v);
        conductor().muestra(*duena);
        conductor().espera(20);
        EXPECT_TRUE(v->visible());
        EXPECT_EQ(v->ancho(), px(300));
        EXPECT_EQ(v->alto(), px(200));
        EXPECT_EQ(v->izquierda(), px(50));
        EXPECT_EQ(v->arriba(), px(60));
        v->oculta();
        EXPECT_FALSE(v->visible());
        v->perteneceA(nullptr);
        conductor().muestra(*v);
        EXPECT_TRUE(v->visible());
        duena->oculta();
    }
}

// A window without title bar (the splash) has no frame at all.
TEST_P(Contrato, SinBarraDeTituloNoHayMarco)
{
    auto v = p().creaVentana(diseno(false, true));
    v->ancho(px(400));
    v->alto(px(300));
    conductor().muestra(*v);
    EXPECT_EQ(v->anchoInterior(), px(400));
    EXPECT_EQ(v->altoInterior(), px(300));
}

// An autosized label grows with its caption, in whole pixels; a fixed one
// keeps the width it was given.
TEST_P(Contrato, EtiquetaAjustadaMideSuTexto)
{
    auto v = p().creaVentana(diseno(false));
    EstiloEtiqueta ajustada;
    ajustada.autoAjuste = true;
    auto e = v->creaEtiqueta(ajustada);
    auto fija = v->creaEtiqueta({});
    fija->ancho(1200);
    Twips anterior = -1;
    for (const std::string texto : {"", "0:0:1", "Quedan 12", "10:20:30 y algo más", "Pequeña ñandú y algo más largo"}) {
        SCOPED_TRACE(texto);
        e->caption(texto);
        fija->caption(texto);
        EXPECT_EQ(conductor().texto(*e), texto);
        EXPECT_EQ(conductor().texto(*fija), texto);
        EXPECT_TRUE(pixelesEnteros(e->ancho(), p().twipsPorPixel()));
        EXPECT_GT(e->ancho(), anterior);
        if (!texto.empty()) {
            EXPECT_GT(e->ancho(), 0.0f);
        }
        anterior = e->ancho();
        EXPECT_EQ(fija->ancho(), p().redondea(1200));
    }
}

} // namespace tes::prueba
