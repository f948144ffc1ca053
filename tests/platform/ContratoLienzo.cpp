// SPDX-License-Identifier: GPL-3.0-or-later
// The board canvas: a press anywhere on it reaches its handler with the
// point in twips, whatever it shows there; a scene drawn is the scene it
// shows.
#include "Contrato.h"

#include <vector>

namespace tes::prueba {
namespace {

struct Pulsado
{
    std::int16_t boton = 0;
    std::int16_t shift = 0;
    Punto punto;
};

/// A window with a canvas at (20, 30) pixels, 400 x 300.
struct VentanaConLienzo
{
    std::unique_ptr<Ventana> ventana;
    std::unique_ptr<Lienzo> lienzo;
    std::vector<Pulsado> pulsados;

    VentanaConLienzo(Conductor& c, Twips tpp)
    {
        DisenoVentana d;
        d.anchoInterior = 600 * tpp;
        d.altoInterior = 500 * tpp;
        ventana = c.plataforma().creaVentana(d);
        DisenoLienzo diseno;
        diseno.fondo = {40, 40, 40};
        diseno.caras[1] = c.dibujo(32, 32, 7);
        lienzo = ventana->creaLienzo(diseno);
        lienzo->izquierda(20 * tpp);
        lienzo->arriba(30 * tpp);
        lienzo->ancho(400 * tpp);
        lienzo->alto(300 * tpp);
        lienzo->alPulsar([this](std::int16_t boton, std::int16_t shift, Punto punto) {
            pulsados.push_back({boton, shift, punto});
        });
    }
};

/// A 2 x 2 board's scene: slots 0 and 3 at home (no frame, a little
/// larger), 1 and 2 exchanged and framed; slot 2 marked, slot 1 held and
/// framed by the keyboard, the first flash showing face 1 on slot 0.
Escena escenaDePrueba(Twips tpp)
{
    const auto p = [tpp](int x, int y) { return Punto{x * tpp, y * tpp}; };
    const auto t = [tpp](int a, int b) { return Tamano{a * tpp, b * tpp}; };
    Escena e;
    e.Image1 = {{p(0, 0), t(100, 80), 0, false},
                {p(100, 0), t(96, 76), 2, true},
                {p(0, 80), t(96, 76), 1, true},
                {p(100, 80), t(100, 80), 3, false}};
    e.Shape2 = {{}, {}, {true, p(0, 80), t(96, 76)}, {}};
    e.Shape1 = {true, p(100, 0), t(96, 76)};
    e.Marco_teclado = {FormaEscena{true, p(100, 0), t(96, 76)}, FormaEscena{true, p(102, 2), t(92, 72)}};
    e.Image2[0] = {true, p(0, 0), t(96, 76), 1};
    return e;
}

} // namespace

TEST_P(Contrato, UnaPulsacionEnElLienzoLlegaConSusTwips)
{
    const Twips tpp = p().twipsPorPixel();
    VentanaConLienzo v(conductor(), tpp);
    v.lienzo->imagen(conductor().dibujo(64, 64, 3), 2, 2);
    v.lienzo->dibuja(escenaDePrueba(tpp));
    conductor().muestra(*v.ventana);

    // On a piece, on the held-piece frame and the flash over pieces, and
    // on the board between pieces: all reach the canvas, with the point
    // inside it and the button and shift state of the press.
    struct Caso
    {
        int x, y;  // pixels inside the canvas
        std::int16_t boton, shift;
    };
    const Caso casos[] = {{50, 40, BotonIzquierdo, 0},
                          {150, 40, BotonDerecho, 1},
                          {10, 10, BotonIzquierdo, 2},
                          {98, 160, BotonCentral, 0},
                          {399, 299, BotonIzquierdo, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        v.pulsados.clear();
        conductor().pulsa(*v.ventana, (20 + c.x) * tpp, (30 + c.y) * tpp, c.boton, c.shift);
        ASSERT_EQ(v.pulsados.size(), 1u);
        EXPECT_EQ(v.pulsados[0].boton, c.boton);
        EXPECT_EQ(v.pulsados[0].shift, c.shift);
        EXPECT_EQ(v.pulsados[0].punto.izquierda, c.x * tpp);
        EXPECT_EQ(v.pulsados[0].punto.arriba, c.y * tpp);
    }

    // Beside the canvas, on the window's own surface, nothing reaches it.
    v.pulsados.clear();
    conductor().pulsa(*v.ventana, 10 * tpp, 10 * tpp);
    conductor().pulsa(*v.ventana, 450 * tpp, 400 * tpp);
    EXPECT_TRUE(v.pulsados.empty());

    // Nor while it is hidden: the press falls to the window's surface.
    v.lienzo->visible(false);
    conductor().pulsa(*v.ventana, 70 * tpp, 70 * tpp);
    EXPECT_TRUE(v.pulsados.empty());
    v.lienzo->visible(true);
    conductor().pulsa(*v.ventana, 70 * tpp, 70 * tpp);
    EXPECT_EQ(v.pulsados.size(), 1u);
    v.pulsados.clear();

    // Nor while its window is hidden.
    v.ventana->oculta();
    conductor().pulsa(*v.ventana, 70 * tpp, 70 * tpp);
    EXPECT_TRUE(v.pulsados.empty());
}

TEST_P(Contrato, UnaEscenaDibujadaEsLaQueMuestraElLienzo)
{
    const Twips tpp = p().twipsPorPixel();
    VentanaConLienzo v(conductor(), tpp);
    v.lienzo->imagen(conductor().dibujo(64, 64, 3), 2, 2);
    Escena e = escenaDePrueba(tpp);
    v.lienzo->dibuja(e);
    conductor().muestra(*v.ventana);
    EXPECT_EQ(conductor().mostrada(*v.lienzo), e);

    // The next scene: the held piece put down on slot 2, both home, the
    // flash gone, the keyboard's frame hidden; then a board of 9 slots.
    e.Image1[1].celda = 1;
    e.Image1[2].celda = 2;
    e.Image1[1].borde = e.Image1[2].borde = false;
    e.Shape1 = {};
    e.Shape2[2] = {};
    e.Image2[0].visible = false;
    e.Image2[0].cara = 0;
    e.Marco_teclado = {};
    v.lienzo->dibuja(e);
    EXPECT_EQ(conductor().mostrada(*v.lienzo), e);

    v.lienzo->imagen(conductor().dibujo(90, 90, 4), 3, 3);
    Escena nueve;
    for (std::int16_t k = 0; k < 9; ++k) {
        nueve.Image1.push_back({{(k % 3) * 60 * tpp, (k / 3) * 60 * tpp}, {58 * tpp, 58 * tpp},
                                static_cast<std::int16_t>(8 - k), true});
        nueve.Shape2.push_back({});
    }
    v.lienzo->dibuja(nueve);
    EXPECT_EQ(conductor().mostrada(*v.lienzo), nueve);
}

} // namespace tes::prueba
