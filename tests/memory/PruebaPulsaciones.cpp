// SPDX-License-Identifier: GPL-3.0-or-later
// Simulated presses: hit-testing, pass-through, the board, the window
// surface, menus.
#include "memory/ImagenMemoria.h"
#include "memory/PlataformaMemoria.h"
#include "memory/Pulsaciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tes {
namespace {

// Each test builds a fresh Escena with a shown 20000×15000 window whose press handler logs
// "ventana". A 6000×6000 canvas at left 9000 logs "tablero boton x,y", with the point relative to
// the canvas.
struct Escena
{
    PlataformaMemoria plat;
    std::unique_ptr<Ventana> ventana;
    std::unique_ptr<Lienzo> tablero;
    std::vector<std::string> registro;

    Escena()
    {
        ventana = plat.creaVentana({});
        ventana->ancho(20000);
        ventana->alto(15000);
        ventana->muestra();
        ventana->alPulsar([this] { registro.push_back("ventana"); });
        tablero = ventana->creaLienzo({});
        tablero->izquierda(9000);
        tablero->ancho(6000);
        tablero->alto(6000);
        tablero->alPulsar([this](std::int16_t boton, std::int16_t, Punto punto) {
            registro.push_back("tablero " + std::to_string(boton) + " "
                               + std::to_string(static_cast<int>(punto.izquierda)) + ","
                               + std::to_string(static_cast<int>(punto.arriba)));
        });
    }

    // Images go straight on the window at (izq, arr), 3000 square. With conManejador only a click
    // handler is set, and a press on pieza logs its click. Without it, presses pass through to the
    // window.
    std::unique_ptr<Imagen> imagen(const std::string& nombre, bool conManejador, Twips izq, Twips arr)
    {
        auto i = ventana->creaImagen(AjusteImagen::Natural);
        i->izquierda(izq);
        i->arriba(arr);
        i->ancho(3000);
        i->alto(3000);
        if (conManejador)
            i->alClic([this, nombre] { registro.push_back(nombre + " clic"); });
        return i;
    }
};

// What the simulated press reports it reached.
TEST(PulsacionesMemoria, DestinoDeLaPulsacion)
{
    Escena e;
    auto pieza = e.imagen("pieza", true, 0, 0);
    auto suelta = e.imagen("suelta", false, 4500, 4500);
    struct Caso { Twips x, y; DestinoPulsacion destino; };
    // (10,10) hits pieza; (5000,5000) hits suelta, which has no handler, so it passes to the
    // window; (8000,8000) is bare window. (9450,600) lands inside the canvas and is reported as
    // 450,600 from its left edge at 9000.
    const Caso casos[] = {
        {10, 10, DestinoPulsacion::Imagen},
        {5000, 5000, DestinoPulsacion::Ventana},
        {8000, 8000, DestinoPulsacion::Ventana},
        {9000 + 450, 600, DestinoPulsacion::Lienzo},
    };
    for (const auto& c : casos)
        EXPECT_EQ(pulsa(*e.ventana, c.x, c.y), c.destino) << c.x << "," << c.y;
    // A press on the window without a button given reaches the canvas as button 1.
    EXPECT_EQ(e.registro, (std::vector<std::string>{"pieza clic", "ventana", "ventana", "tablero 1 450,600"}));
    // With the window's handler removed, a bare-window press reaches no handler and reports Nadie.
    e.ventana->alPulsar(nullptr);
    EXPECT_EQ(pulsa(*e.ventana, 8000, 8000), DestinoPulsacion::Nadie);
}

TEST(PulsacionesMemoria, TableroOcultoBloqueaLaPulsacion)
{
    Escena e;
    // Pressing the canvas directly takes a point relative to it and an optional button;
    // BotonDerecho is logged as 2.
    EXPECT_EQ(pulsa(*e.tablero, {450, 600}, BotonDerecho), DestinoPulsacion::Lienzo);
    // x = 6000 equals the canvas width, so it is just past the edge, and nothing is reached.
    EXPECT_EQ(pulsa(*e.tablero, {6000, 600}), DestinoPulsacion::Nadie);  // past its edge
    // A press inside a hidden board cannot happen.
    e.tablero->visible(false);
    // With the canvas hidden, a window press at its former spot passes through to the window.
    EXPECT_EQ(pulsa(*e.ventana, 9000 + 450, 600), DestinoPulsacion::Ventana);
    EXPECT_EQ(pulsa(*e.tablero, {450, 600}), DestinoPulsacion::Bloqueada);
    // Only two presses ran a handler; the Nadie and Bloqueada ones logged nothing.
    EXPECT_EQ(e.registro, (std::vector<std::string>{"tablero 2 450,600", "ventana"}));
}

TEST(PulsacionesMemoria, VentanaOcultaOMinimizadaNoRecibe)
{
    Escena e;
    auto pieza = e.imagen("pieza", true, 0, 0);
    e.ventana->estado(EstadoVentana::Minimizada);
    // A minimized window blocks presses both on itself and on its canvas.
    EXPECT_EQ(pulsa(*e.ventana, 10, 10), DestinoPulsacion::Bloqueada);
    EXPECT_EQ(pulsa(*e.tablero, {10, 10}), DestinoPulsacion::Bloqueada);
    e.ventana->estado(EstadoVentana::Normal);
    e.ventana->oculta();
    EXPECT_EQ(pulsa(*e.ventana, 10, 10), DestinoPulsacion::Bloqueada);
    EXPECT_EQ(pulsa(*e.tablero, {10, 10}), DestinoPulsacion::Bloqueada);
    EXPECT_TRUE(e.registro.empty());
}

TEST(PulsacionesMemoria, MenusArbolYBusqueda)
{
    PlataformaMemoria plat;
    DisenoVentana d;
    d.titulo = "Principal";
    d.conMenu = true;
    auto v = plat.creaVentana(d);
    v->muestra();
    ElementoMenu& opciones = v->creaMenu(nullptr, "Opciones");
    ElementoMenu& nivel = v->creaMenu(&opciones, "Nivel");
    ElementoMenu& doce = v->creaMenu(&nivel, "12 piezas");
    doce.marcado(true);
    v->creaSeparador(&opciones);
    ElementoMenu& otra = v->creaMenu(&opciones, "Otra");
    v->creaMenu(nullptr, "Ayudas");
    otra.habilitado(false);

    EXPECT_EQ(comoMemoria(*v).arbolMenu(),
              "Opciones\n  Nivel\n    12 piezas [x]\n  -\n  Otra (inhabilitado)\nAyudas\n");

    VentanaMemoria& vm = comoMemoria(*v);
    // Clicking a caption that matches no item throws rather than returning false.
    EXPECT_THROW(vm.clicMenu("No existe"), std::logic_error);
    EXPECT_EQ(vm.buscaMenu("12 piezas"), &doce);
}

} // namespace
} // namespace tes
