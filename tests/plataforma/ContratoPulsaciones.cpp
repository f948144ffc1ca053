// SPDX-License-Identifier: GPL-3.0-or-later
// Where a press goes: the front-most visible image with a handler takes it;
// images without handlers, shapes and hidden controls let it through; with
// no taker the window's surface gets it.
#include "Contrato.h"

#include <string>
#include <vector>

namespace tes::prueba {
namespace {

/// A shown window with a board, recording every press handler that runs.
struct Escena
{
    Conductor& conductor;
    Plataforma& plat;
    std::unique_ptr<Ventana> ventana;
    std::unique_ptr<Contenedor> tablero;
    std::vector<std::string> registro;

    explicit Escena(Conductor& c)
        : conductor(c)
        , plat(c.plataforma())
    {
        ventana = plat.creaVentana({});
        ventana->ancho(20000);
        ventana->alto(15000);
        ventana->alPulsar([this] { registro.push_back("ventana"); });
        tablero = ventana->cliente().creaContenedor({});
        tablero->ancho(9000);
        tablero->alto(9000);
        conductor.muestra(*ventana);
    }

    std::unique_ptr<Imagen> imagen(const std::string& nombre, bool conManejador, Twips izq, Twips arr)
    {
        auto i = tablero->creaImagen();
        i->izquierda(izq);
        i->arriba(arr);
        i->ancho(3000);
        i->alto(3000);
        i->estirar(true);
        i->picture(conductor.dibujo(8, 8, 1));
        if (conManejador) {
            i->alPulsar([this, nombre](std::int16_t boton, std::int16_t shift, float x, float y) {
                registro.push_back(nombre + " pulsa " + std::to_string(boton) + " " + std::to_string(shift) + " "
                                   + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
            });
            i->alClic([this, nombre] { registro.push_back(nombre + " clic"); });
        }
        return i;
    }

    std::vector<std::string> pulsa(Twips x, Twips y, std::int16_t boton = BotonIzquierdo, std::int16_t shift = 0)
    {
        registro.clear();
        conductor.pulsa(*tablero, x, y, boton, shift);
        return registro;
    }
};

using Registro = std::vector<std::string>;

} // namespace

TEST_P(Contrato, LaImagenMasAltaConManejadorLaRecibe)
{
    Escena e(conductor());
    auto abajo = e.imagen("abajo", true, 0, 0);
    auto medio = e.imagen("medio", true, 1500, 1500);
    auto arriba = e.imagen("arriba", false, 1500, 1500);  // no handler: lets it through
    auto oculta = e.imagen("oculta", true, 0, 0);
    oculta->visible(false);
    EstiloForma marco;
    marco.mezclaOr = true;
    auto forma = e.tablero->creaForma(marco);  // shapes let it through
    forma->ancho(9000);
    forma->alto(9000);

    struct Caso
    {
        Twips x, y;
        std::int16_t boton, shift;
        Registro registro;
    };
    const Caso casos[] = {
        {2010, 2010, BotonIzquierdo, 0, {"medio pulsa 1 0 510,510", "medio clic"}},
        {2010, 2010, BotonDerecho, 1, {"medio pulsa 2 1 510,510", "medio clic"}},
        {300, 600, BotonIzquierdo, 0, {"abajo pulsa 1 0 300,600", "abajo clic"}},
        {300, 750, BotonCentral, 2, {"abajo pulsa 4 2 300,750", "abajo clic"}},
        {2850, 2850, BotonIzquierdo, 5, {"medio pulsa 1 5 1350,1350", "medio clic"}},
        {8010, 8010, BotonIzquierdo, 0, {"ventana"}},
        {4500, 4500, BotonIzquierdo, 0, {"ventana"}},  // just past medio's edge
    };
    // A real press lands on a whole pixel: the points are whole pixels.
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " botón " << c.boton);
        EXPECT_EQ(e.pulsa(c.x, c.y, c.boton, c.shift), c.registro);
    }

    // Hidden or brought back, the order decides.
    medio->visible(false);
    EXPECT_EQ(e.pulsa(2010, 2010), (Registro{"abajo pulsa 1 0 2010,2010", "abajo clic"}));
    medio->visible(true);
    abajo->alFrente();
    EXPECT_EQ(e.pulsa(2010, 2010), (Registro{"abajo pulsa 1 0 2010,2010", "abajo clic"}));
}

TEST_P(Contrato, ContenedoresAnidadosYCoordenadas)
{
    Escena e(conductor());
    e.tablero->izquierda(600);
    e.tablero->arriba(900);
    auto pieza = e.imagen("pieza", true, 300, 300);
    // From the window's area: the board's offset is taken off.
    conductor().pulsa(e.ventana->cliente(), 600 + 450, 900 + 600);
    EXPECT_EQ(e.registro, (Registro{"pieza pulsa 1 0 150,300", "pieza clic"}));
    // A hidden board hides its pieces.
    e.tablero->visible(false);
    e.registro.clear();
    conductor().pulsa(e.ventana->cliente(), 600 + 450, 900 + 600);
    EXPECT_EQ(e.registro, Registro{"ventana"});
}

TEST_P(Contrato, VentanaOcultaOMinimizadaNoRecibe)
{
    Escena e(conductor());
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
    Escena e(conductor());
    std::unique_ptr<Imagen> pieza = e.tablero->creaImagen();
    pieza->ancho(1000);
    pieza->alto(1000);
    int clics = 0;
    pieza->alPulsar([&](std::int16_t, std::int16_t, float, float) { pieza.reset(); });
    pieza->alClic([&] { ++clics; });
    e.pulsa(10, 10);
    EXPECT_EQ(pieza, nullptr);
    EXPECT_EQ(clics, 0);
    EXPECT_EQ(e.registro, Registro{});
}

} // namespace tes::prueba
