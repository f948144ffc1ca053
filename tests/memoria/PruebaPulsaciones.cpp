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
        ventana->alPulsar([this] { registro.push_back("ventana"); });
        tablero = ventana->cliente().creaContenedor({});
        tablero->ancho(9000);
        tablero->alto(9000);
    }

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

TEST(PulsacionesMemoria, LaImagenMasAltaConManejadorLaRecibe)
{
    Escena e;
    auto abajo = e.imagen("abajo", true, 0, 0);
    auto medio = e.imagen("medio", true, 1500, 1500);
    auto arriba = e.imagen("arriba", false, 1500, 1500);  // no handler: lets it through
    auto forma = e.tablero->creaForma({});               // shapes let it through
    forma->ancho(9000);
    forma->alto(9000);

    struct Caso { Twips x, y; std::int16_t boton; DestinoPulsacion destino; std::vector<std::string> registro; };
    const Caso casos[] = {
        {2000, 2000, BotonIzquierdo, DestinoPulsacion::Imagen, {"medio pulsa 1 500,500", "medio clic"}},
        {2000, 2000, BotonDerecho, DestinoPulsacion::Imagen, {"medio pulsa 2 500,500"}},
        {300, 600, BotonIzquierdo, DestinoPulsacion::Imagen, {"abajo pulsa 1 300,600", "abajo clic"}},
        {8000, 8000, BotonIzquierdo, DestinoPulsacion::Ventana, {"ventana"}},
        {4500, 4500, BotonIzquierdo, DestinoPulsacion::Ventana, {"ventana"}},  // just past medio's edge
    };
    for (const auto& c : casos) {
        e.registro.clear();
        EXPECT_EQ(pulsa(*e.tablero, c.x, c.y, c.boton), c.destino) << c.x << "," << c.y;
        EXPECT_EQ(e.registro, c.registro) << c.x << "," << c.y;
    }

    // Hidden or brought back, the order decides.
    medio->visible(false);
    e.registro.clear();
    pulsa(*e.tablero, 2000, 2000);
    EXPECT_EQ(e.registro, (std::vector<std::string>{"abajo pulsa 1 2000,2000", "abajo clic"}));
    medio->visible(true);
    abajo->alFrente();
    e.registro.clear();
    pulsa(*e.tablero, 2000, 2000);
    EXPECT_EQ(e.registro, (std::vector<std::string>{"abajo pulsa 1 2000,2000", "abajo clic"}));
}

TEST(PulsacionesMemoria, ContenedoresAnidadosYCoordenadas)
{
    Escena e;
    e.tablero->izquierda(600);
    e.tablero->arriba(900);
    auto pieza = e.imagen("pieza", true, 300, 300);
    // From the window's area: the board's offset is taken off.
    EXPECT_EQ(pulsa(e.ventana->cliente(), 600 + 450, 900 + 600), DestinoPulsacion::Imagen);
    EXPECT_EQ(e.registro.front(), "pieza pulsa 1 150,300");
    // A hidden board hides its pieces.
    e.tablero->visible(false);
    e.registro.clear();
    EXPECT_EQ(pulsa(e.ventana->cliente(), 600 + 450, 900 + 600), DestinoPulsacion::Ventana);
    EXPECT_EQ(pulsa(*e.tablero, 450, 600), DestinoPulsacion::Bloqueada);
}

TEST(PulsacionesMemoria, VentanaOcultaOMinimizadaNoRecibe)
{
    Escena e;
    auto pieza = e.imagen("pieza", true, 0, 0);
    e.ventana->estado(EstadoVentana::Minimizada);
    EXPECT_EQ(pulsa(*e.tablero, 10, 10), DestinoPulsacion::Bloqueada);
    e.ventana->estado(EstadoVentana::Normal);
    e.ventana->oculta();
    EXPECT_EQ(pulsa(*e.tablero, 10, 10), DestinoPulsacion::Bloqueada);
    EXPECT_TRUE(e.registro.empty());
}

TEST(PulsacionesMemoria, UnManejadorQueDestruyeSuImagen)
{
    Escena e;
    std::unique_ptr<Imagen> pieza = e.tablero->creaImagen();
    pieza->ancho(1000);
    pieza->alto(1000);
    int clics = 0;
    pieza->alPulsar([&](std::int16_t, std::int16_t, float, float) { pieza.reset(); });
    pieza->alClic([&] { ++clics; });
    EXPECT_EQ(pulsa(*e.tablero, 10, 10), DestinoPulsacion::Imagen);
    EXPECT_EQ(pieza, nullptr);
    EXPECT_EQ(clics, 0);
}

TEST(PulsacionesMemoria, MenusArbolYClic)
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

    std::vector<std::string> clics;
    doce.alClic([&] { clics.push_back("12"); });
    otra.alClic([&] { clics.push_back("otra"); });
    VentanaMemoria& vm = comoMemoria(*v);
    EXPECT_TRUE(vm.clicMenu("12 piezas"));
    EXPECT_FALSE(vm.clicMenu("Otra"));  // disabled
    nivel.habilitado(false);
    EXPECT_FALSE(vm.clicMenu("12 piezas"));  // its menu is disabled
    EXPECT_THROW(vm.clicMenu("No existe"), std::logic_error);
    EXPECT_EQ(clics, std::vector<std::string>{"12"});
    EXPECT_EQ(vm.buscaMenu("12 piezas"), &doce);
}

} // namespace
} // namespace tes
