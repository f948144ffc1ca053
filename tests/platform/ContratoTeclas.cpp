// SPDX-License-Identifier: GPL-3.0-or-later
// Keys reach the window in front as the board's keys; a modal window or a
// hidden window stops them. The board keeps the name a screen reader says.
#include "Contrato.h"

#include <vector>

namespace tes::prueba {
namespace {

using Teclas = std::vector<Tecla>;

struct VentanaConTeclado
{
    std::unique_ptr<Ventana> ventana;
    std::unique_ptr<Lienzo> tablero;
    Teclas recibidas;

    VentanaConTeclado(Conductor& c)
    {
        ventana = c.plataforma().creaVentana({});
        ventana->ancho(9000);
        ventana->alto(6000);
        ventana->alTecla([this](Tecla t) { recibidas.push_back(t); });
        tablero = ventana->creaLienzo({});
        tablero->ancho(6000);
        tablero->alto(4500);
        c.muestra(*ventana);
    }
};

} // namespace

TEST_P(Contrato, LasTeclasDelTableroLleganALaVentana)
{
    VentanaConTeclado v(conductor());
    const Teclas todas{Tecla::Izquierda, Tecla::Derecha, Tecla::Arriba, Tecla::Abajo,
                       Tecla::Espacio,   Tecla::Intro,   Tecla::Menu,   Tecla::M};
    for (Tecla t : todas)
        conductor().pulsaTecla(*v.ventana, t);
    EXPECT_EQ(v.recibidas, todas);

    // A board that names itself for a screen reader keeps the keys going
    // to its window.
    v.tablero->nombreAccesible("Fila 1, columna 2, en su sitio");
    EXPECT_EQ(conductor().nombreAccesible(*v.tablero), "Fila 1, columna 2, en su sitio");
    v.recibidas.clear();
    conductor().pulsaTecla(*v.ventana, Tecla::Abajo);
    conductor().pulsaTecla(*v.ventana, Tecla::Espacio);
    EXPECT_EQ(v.recibidas, (Teclas{Tecla::Abajo, Tecla::Espacio}));
    v.tablero->nombreAccesible("Fila 2, columna 2, fuera de su sitio");
    EXPECT_EQ(conductor().nombreAccesible(*v.tablero), "Fila 2, columna 2, fuera de su sitio");
}

TEST_P(Contrato, UnaVentanaModalYUnaOcultaNoRecibenTeclas)
{
    VentanaConTeclado v(conductor());
    DisenoVentana d;
    d.anchoInterior = 3000;
    d.altoInterior = 2000;
    auto modal = p().creaVentana(d);
    Teclas enModal;
    modal->alTecla([&](Tecla t) { enModal.push_back(t); });
    conductor().alAbrirseModal([&] {
        conductor().pulsaTecla(*v.ventana, Tecla::Espacio);
        conductor().pulsaTecla(*v.ventana, Tecla::Derecha);
    });
    modal->muestraModal();
    EXPECT_EQ(v.recibidas, Teclas{});

    conductor().alAbrirseModal([&] { conductor().pulsaTecla(*v.ventana, Tecla::M); });
    p().mensaje("SE ACABO", "Teselario", IconoMensaje::Exclamacion);
    EXPECT_EQ(v.recibidas, Teclas{});

    // Once they are gone, keys arrive again; a hidden window gets none.
    conductor().pulsaTecla(*v.ventana, Tecla::Arriba);
    EXPECT_EQ(v.recibidas, Teclas{Tecla::Arriba});
    v.ventana->oculta();
    conductor().pulsaTecla(*v.ventana, Tecla::Abajo);
    EXPECT_EQ(v.recibidas, Teclas{Tecla::Arriba});
}

} // namespace tes::prueba
