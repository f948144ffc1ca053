// SPDX-License-Identifier: GPL-3.0-or-later
// Simulated presses: hit-testing, pass-through, the window surface, menus.
#include "memoria/ImagenMemoria.h"
#include "memoria/PlataformaMemoria.h"
#include "memoria/Pulsaciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tes {
namespace {

// Each test builds a fresh Escena, so registro starts empty. The window is shown and 20000×15000,
// and its press handler logs "ventana". The 9000×9000 container sits in the window's client area.
struct Escena
{
    PlataformaMemoria plat;
    std::unique_ptr<Ventana> ventana;
    std::unique_ptr<Contenedor> tablero;
    std::vector<std::string> registro;

    Escena()
    {
        ventana = plat.creaVentana({});
        ventana->ancho(20000);
        ventana->alto(15000);
        ventana->muestra();
        // Presses that reach neither a handled image nor anything else land here: a press on an
        // image without handlers, or on the container's bare area, both report Ventana.
        ventana->alPulsar([this] { registro.push_back("ventana"); });
        tablero = ventana->cliente().creaContenedor({});
        tablero->ancho(9000);
        tablero->alto(9000);
    }

    // Puts a 3000×3000 image in the container with its top left at (izq, arr). With conManejador,
    // presses log "nombre pulsa boton x,y" and clicks log "nombre clic". Without it the image has
    // no handlers, and a press on it passes through to what lies beneath.
    std::unique_ptr<Imagen> imagen(const std::string& nombre, bool conManejador, Twips izq, Twips arr)
    {
        auto i = tablero->creaImagen();
        i->izquierda(izq);
        i->arriba(arr);
        i->ancho(3000);
        i->alto(3000);
        if (conManejador) {
            i->alPulsar([this, nombre](std::int16_t boton, std::int16_t, float x, float y) {
                registro.push_back(nombre + " pulsa " + std::to_string(boton) + " "
                                   + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
            });
            i->alClic([this, nombre] { registro.push_back(nombre + " clic"); });
        }
        return i;
    }
};

// What the simulated press reports it reached.
TEST(PulsacionesMemoria, DestinoDeLaPulsacion)
{
    Escena e;
    // pieza covers 0..3000 on both axes. suelta covers 4500..7500, so (5000,5000) falls on an
    // image without handlers and (8000,8000) on bare container; both end at the window.
    auto pieza = e.imagen("pieza", true, 0, 0);
    auto suelta = e.imagen("suelta", false, 4500, 4500);
    struct Caso { Twips x, y; DestinoPulsacion destino; };
    const Caso casos[] = {
        {10, 10, DestinoPulsacion::Imagen},
        {5000, 5000, DestinoPulsacion::Ventana},
        {8000, 8000, DestinoPulsacion::Ventana},
    };
    for (const auto& c : casos)
        EXPECT_EQ(pulsa(*e.tablero, c.x, c.y), c.destino) << c.x << "," << c.y;
    // With the window's handler removed, a press on bare container reaches no handler at all and
    // reports Nadie instead of Ventana.
    e.ventana->alPulsar(nullptr);
    EXPECT_EQ(pulsa(*e.tablero, 8000, 8000), DestinoPulsacion::Nadie);
}

TEST(PulsacionesMemoria, TableroOcultoBloqueaLaPulsacion)
{
    Escena e;
    e.tablero->izquierda(600);
    e.tablero->arriba(900);
    auto pieza = e.imagen("pieza", true, 300, 300);
    // A press on the client area uses client coordinates. Here that is the container's offset
    // (600,900) plus the image's (300,300) plus (150,300) inside the image, giving (1050,1500) on
    // the client, which lands on pieza.
    EXPECT_EQ(pulsa(e.ventana->cliente(), 600 + 450, 900 + 600), DestinoPulsacion::Imagen);
    // A press inside a hidden board cannot happen.
    e.tablero->visible(false);
    // Once the container is hidden, the same client press skips it and its image and reaches the
    // window.
    EXPECT_EQ(pulsa(e.ventana->cliente(), 600 + 450, 900 + 600), DestinoPulsacion::Ventana);
    // Pressing the hidden container directly is refused with Bloqueada rather than reported as
    // reaching nothing.
    EXPECT_EQ(pulsa(*e.tablero, 450, 600), DestinoPulsacion::Bloqueada);
}

TEST(PulsacionesMemoria, VentanaOcultaOMinimizadaNoRecibe)
{
    Escena e;
    auto pieza = e.imagen("pieza", true, 0, 0);
    // A minimized window blocks presses on its container just as a hidden one does.
    e.ventana->estado(EstadoVentana::Minimizada);
    EXPECT_EQ(pulsa(*e.tablero, 10, 10), DestinoPulsacion::Bloqueada);
    e.ventana->estado(EstadoVentana::Normal);
    e.ventana->oculta();
    EXPECT_EQ(pulsa(*e.tablero, 10, 10), DestinoPulsacion::Bloqueada);
    // Blocked presses run no handler, so nothing was logged.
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

    // The tree lists items in creation order under their parent. It indents two spaces per level
    // and shows a separator as "-", a marked item with " [x]" and a disabled one with "
    // (inhabilitado)".
    EXPECT_EQ(comoMemoria(*v).arbolMenu(),
              "Opciones\n  Nivel\n    12 piezas [x]\n  -\n  Otra (inhabilitado)\nAyudas\n");

    VentanaMemoria& vm = comoMemoria(*v);
    // Clicking a caption that matches no item throws rather than returning false.
    EXPECT_THROW(vm.clicMenu("No existe"), std::logic_error);
    // The search finds items at any depth: "12 piezas" sits two levels below the top.
    EXPECT_EQ(vm.buscaMenu("12 piezas"), &doce);
}

} // namespace
} // namespace tes
