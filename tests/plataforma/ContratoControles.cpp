// SPDX-License-Identifier: GPL-3.0-or-later
// Control-array clones, controls that outlive their container, menus.
#include "Contrato.h"

#include <string>
#include <vector>

namespace tes::prueba {

// A clone copies the current settings, starts hidden whatever the original
// shows, has no handlers (shown, it lets presses through to the original)
// and lies in front of its siblings.
TEST_P(Contrato, ClonDeImagenEsCopiaOcultaDelante)
{
    auto v = p().creaVentana({});
    v->ancho(px(600));
    v->alto(px(500));
    auto tablero = v->cliente().creaContenedor({});
    tablero->ancho(px(400));
    tablero->alto(px(400));
    conductor().muestra(*v);
    auto original = tablero->creaImagen();
    auto vecina = tablero->creaImagen();
    const Dibujo d = conductor().dibujo(64, 48, 0x123456);
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        original->picture(d);
        original->estirar(true);
        original->borde(visible);
        original->ancho(1234);
        original->alto(987);
        original->izquierda(150);
        original->arriba(300);
        original->visible(visible);
        int pulsacionesOriginal = 0;
        original->alPulsar([&](std::int16_t, std::int16_t, float, float) { ++pulsacionesOriginal; });
        auto clon = original->clona();
        EXPECT_FALSE(clon->visible());
        EXPECT_EQ(clon->picture(), d);
        EXPECT_TRUE(clon->estirar());
        EXPECT_EQ(clon->borde(), visible);
        EXPECT_EQ(clon->ancho(), original->ancho());
        EXPECT_EQ(clon->alto(), original->alto());
        EXPECT_EQ(clon->izquierda(), original->izquierda());
        EXPECT_EQ(clon->arriba(), original->arriba());

        // Shown over the original, it lets a press through to it...
        original->visible(true);
        clon->visible(true);
        conductor().pulsa(*tablero, 300, 450);
        EXPECT_EQ(pulsacionesOriginal, 1);
        // ...and with a handler of its own it takes it: it is in front, of
        // the original and of an image brought forward before it was made.
        vecina->ancho(1234);
        vecina->alto(987);
        vecina->izquierda(150);
        vecina->arriba(300);
        int pulsacionesVecina = 0;
        vecina->alPulsar([&](std::int16_t, std::int16_t, float, float) { ++pulsacionesVecina; });
        int pulsacionesClon = 0;
        clon->alPulsar([&](std::int16_t, std::int16_t, float, float) { ++pulsacionesClon; });
        conductor().pulsa(*tablero, 300, 450);
        EXPECT_EQ(pulsacionesClon, 1);
        EXPECT_EQ(pulsacionesOriginal + pulsacionesVecina, 1);
        vecina->alFrente();
        original->alPulsar(nullptr);
        vecina->alPulsar(nullptr);
    }
}

TEST_P(Contrato, ClonDeFormaEsCopiaOculta)
{
    auto v = p().creaVentana({});
    EstiloForma estilo;
    estilo.relleno = {255, 0, 255};
    estilo.borde = {0, 0, 0};
    estilo.grosorBordePixeles = 3;
    estilo.mezclaOr = true;
    auto f = v->cliente().creaForma(estilo);
    f->ancho(900);
    f->alto(600);
    auto clon = f->clona();
    EXPECT_FALSE(clon->visible());
    EXPECT_EQ(clon->ancho(), f->ancho());
    EXPECT_EQ(clon->alto(), f->alto());
    EXPECT_EQ(clon->estilo().relleno, estilo.relleno);
    EXPECT_EQ(clon->estilo().grosorBordePixeles, 3);
    EXPECT_TRUE(clon->estilo().mezclaOr);
}

// The logic may keep its controls a little longer than their board and
// window: what is left of them stays harmless.
TEST_P(Contrato, ControlesQueSobrevivenASuContenedor)
{
    auto v = p().creaVentana({});
    auto tablero = v->cliente().creaContenedor({});
    auto imagen = tablero->creaImagen();
    auto clon = imagen->clona();
    auto etiqueta = v->cliente().creaEtiqueta({});
    auto suelta = v->cliente().creaImagen();
    tablero.reset();
    v.reset();
    imagen->alFrente();
    imagen->ancho(px(10));
    etiqueta->caption("sin ventana");
    suelta->ancho(px(10));
    EXPECT_EQ(suelta->ancho(), px(10));
    imagen.reset();
    clon.reset();
}

TEST_P(Contrato, MenusMarcasHabilitadosYClics)
{
    DisenoVentana d;
    d.titulo = "Principal";
    d.conMenu = true;
    d.anchoInterior = px(300);
    d.altoInterior = px(200);
    auto v = p().creaVentana(d);
    conductor().muestra(*v);
    ElementoMenu& opciones = v->creaMenu(nullptr, "Opciones");
    ElementoMenu& cargar = v->creaMenu(&opciones, "Cargar Gráfico");
    v->creaSeparador(&opciones);
    ElementoMenu& nivel = v->creaMenu(&opciones, "Dificultad");
    ElementoMenu& doce = v->creaMenu(&nivel, "12 piezas");
    v->creaMenu(nullptr, "Ayudas");
    EXPECT_EQ(doce.caption(), "12 piezas");
    EXPECT_FALSE(doce.marcado());
    EXPECT_TRUE(cargar.habilitado());
    doce.marcado(true);
    EXPECT_TRUE(doce.marcado());

    std::vector<std::string> clics;
    doce.alClic([&] { clics.push_back("12"); });
    cargar.alClic([&] { clics.push_back("cargar"); });

    // A click runs the handler without the toolkit toggling the mark.
    EXPECT_TRUE(conductor().eligeMenu(*v, doce));
    EXPECT_TRUE(doce.marcado());
    doce.marcado(false);
    EXPECT_FALSE(doce.marcado());
    EXPECT_TRUE(conductor().eligeMenu(*v, doce));
    EXPECT_FALSE(doce.marcado());

    cargar.habilitado(false);
    EXPECT_FALSE(cargar.habilitado());
    EXPECT_FALSE(conductor().eligeMenu(*v, cargar));  // disabled
    cargar.habilitado(true);
    EXPECT_TRUE(conductor().eligeMenu(*v, cargar));
    nivel.habilitado(false);
    EXPECT_FALSE(conductor().eligeMenu(*v, doce));  // its menu is disabled
    EXPECT_EQ(clics, (std::vector<std::string>{"12", "12", "cargar"}));
}

} // namespace tes::prueba
