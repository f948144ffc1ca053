// SPDX-License-Identifier: GPL-3.0-or-later
// Where a click goes on a window's area: the front-most visible image with a
// click handler takes it; images without one and hidden ones let it
// through; with no taker the window's surface gets it. (The board's presses:
// ContratoLienzo.)
#include "Contrato.h"

#include <string>
#include <vector>

namespace tes::prueba {
namespace {

/// A shown window, recording every handler that runs.
struct VentanaRegistrada
{
    Conductor& conductor;
    Plataforma& plat;
    std::unique_ptr<Ventana> ventana;
    std::vector<std::string> registro;

    explicit VentanaRegistrada(Conductor& c)
        : conductor(c)
        , plat(c.plataforma())
    {
        ventana = plat.creaVentana({});
        ventana->ancho(20000);
        ventana->alto(15000);
        ventana->alPulsar([this] { registro.push_back("ventana"); });
        conductor.muestra(*ventana);
    }

    std::unique_ptr<Imagen> imagen(const std::string& nombre, bool conManejador, Twips izq, Twips arr)
    {
        auto i = ventana->creaImagen(AjusteImagen::Estirada);
        i->izquierda(izq);
        i->arriba(arr);
        i->ancho(3000);
        i->alto(3000);
        i->picture(conductor.dibujo(8, 8, 1));
        if (conManejador)
            i->alClic([this, nombre] { registro.push_back(nombre + " clic"); });
        return i;
    }

    std::vector<std::string> pulsa(Twips x, Twips y, std::int16_t boton = BotonIzquierdo, std::int16_t shift = 0)
    {
        registro.clear();
        conductor.pulsa(*ventana, x, y, boton, shift);
        return registro;
    }
};

using Registro = std::vector<std::string>;

} // namespace

TEST_P(Contrato, LaImagenMasAltaConManejadorLaRecibe)
{
    VentanaRegistrada e(conductor());
    auto abajo = e.imagen("abajo", true, 0, 0);
    auto medio = e.imagen("medio", true, 1500, 1500);
    auto arriba = e.imagen("arriba", false, 1500, 1500);  // no handler: lets it through
    auto oculta = e.imagen("oculta", true, 0, 0);
    oculta->visible(false);

    struct Caso
    {
        Twips x, y;
        std::int16_t boton, shift;
        Registro registro;
    };
    const Caso casos[] = {
        {2010, 2010, BotonIzquierdo, 0, {"medio clic"}},
        {2010, 2010, BotonDerecho, 1, {"medio clic"}},
        {300, 600, BotonIzquierdo, 0, {"abajo clic"}},
        {300, 750, BotonCentral, 2, {"abajo clic"}},
        {2850, 2850, BotonIzquierdo, 5, {"medio clic"}},
        {8010, 8010, BotonIzquierdo, 0, {"ventana"}},
        {4500, 4500, BotonIzquierdo, 0, {"ventana"}},  // just past medio's edge
    };
    // A real press lands on a whole pixel: the points are whole pixels.
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " botón " << c.boton);
        EXPECT_EQ(e.pulsa(c.x, c.y, c.boton, c.shift), c.registro);
    }

    // Hidden, it lets the click through to the one below.
    medio->visible(false);
    EXPECT_EQ(e.pulsa(2010, 2010), (Registro{"abajo clic"}));
    medio->visible(true);
    EXPECT_EQ(e.pulsa(2010, 2010), (Registro{"medio clic"}));
}

TEST_P(Contrato, VentanaOcultaOMinimizadaNoRecibe)
{
    VentanaRegistrada e(conductor());
    auto pieza = e.imagen("pieza", true, 0, 0);
    e.ventana->estado(EstadoVentana::Minimizada);
    EXPECT_EQ(e.ventana->estado(), EstadoVentana::Minimizada);
    EXPECT_EQ(e.pulsa(10, 10), Registro{});
    e.ventana->estado(EstadoVentana::Normal);
    EXPECT_EQ(e.ventana->estado(), EstadoVentana::Normal);
    e.ventana->oculta();
    EXPECT_EQ(e.pulsa(10, 10), Registro{});
}

TEST_P(Contrato, UnManejadorQueDestruyeSuImagen)
{
    VentanaRegistrada e(conductor());
    std::unique_ptr<Imagen> pieza = e.ventana->creaImagen(AjusteImagen::Natural);
    pieza->ancho(1000);
    pieza->alto(1000);
    int clics = 0;
    pieza->alClic([&] {
        ++clics;
        pieza.reset();
    });
    e.pulsa(10, 10);
    EXPECT_EQ(pieza, nullptr);
    EXPECT_EQ(clics, 1);
    e.pulsa(10, 10);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(e.registro, Registro{"ventana"});
}

} // namespace tes::prueba
