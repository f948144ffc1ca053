// SPDX-License-Identifier: GPL-3.0-or-later
// Controls that outlive their window, menus.
#include "Contrato.h"

#include <string>
#include <vector>

namespace tes::prueba {

// The logic may keep its controls a little longer than their window: what
// is left of them stays harmless.
TEST_P(Contrato, ControlesQueSobrevivenASuVentana)
{
    auto v = p().creaVentana({});
    auto tablero = v->creaLienzo({});
    auto etiqueta = v->creaEtiqueta({});
    auto suelta = v->creaImagen(AjusteImagen::Natural);
    v.reset();
    tablero->ancho(px(10));
    tablero->dibuja({});
    tablero->nombreAccesible("sin ventana");
    etiqueta->caption("sin ventana");
    suelta->ancho(px(10));
    EXPECT_EQ(suelta->ancho(), px(10));
    tablero.reset();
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
    EXPECT_EQ(conductor().texto(doce), "12 piezas");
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

    // The mark and the enabled state are set together or one at a time,
    // the other staying as it was.
    doce.estado({true, false});
    EXPECT_EQ(doce.estado(), (EstadoMenu{true, false}));
    doce.marcado(false);
    EXPECT_EQ(doce.estado(), (EstadoMenu{false, false}));
    doce.habilitado(true);
    EXPECT_EQ(doce.estado(), (EstadoMenu{false, true}));
    doce.marcado(true);
    EXPECT_EQ(doce.estado(), (EstadoMenu{true, true}));
}

} // namespace tes::prueba
