// SPDX-License-Identifier: GPL-3.0-or-later
// A window's controls: z-order, controls that outlive it.
#include "memory/ImagenMemoria.h"
#include "memory/LienzoMemoria.h"
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

namespace tes {
namespace {

std::vector<NodoMemoria*> nodos(std::initializer_list<Control*> c)
{
    std::vector<NodoMemoria*> r;
    for (Control* x : c)
        r.push_back(dynamic_cast<NodoMemoria*>(x));
    return r;
}

TEST(ControlesMemoria, OrdenZPorCreacion)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    auto a = v->creaImagen(AjusteImagen::Natural);
    auto b = v->creaEtiqueta({});
    auto c = v->creaLienzo({});
    VentanaMemoria& ventana = comoMemoria(*v);
    EXPECT_EQ(ventana.controles(), nodos({a.get(), b.get(), c.get()}));
    b.reset();
    EXPECT_EQ(ventana.controles(), nodos({a.get(), c.get()}));
    EXPECT_EQ(ventana.controlesDe<ImagenMemoria>().size(), 1u);
    EXPECT_TRUE(a->visible());  // controls start visible, like design-time ones
}

TEST(ControlesMemoria, VentanaDestruidaAntesQueSusControles)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    auto imagen = v->creaImagen(AjusteImagen::Natural);
    auto tablero = v->creaLienzo({});
    v.reset();
    EXPECT_EQ(comoMemoria(*imagen).ventana(), nullptr);
    EXPECT_EQ(comoMemoria(*tablero).ventana(), nullptr);
}

// The logic may keep its windows, controls, timers and devices a little
// longer than the platform (members destroyed in any order).
TEST(ControlesMemoria, ObjetosQueSobrevivenALaPlataforma)
{
    auto plat = std::make_unique<PlataformaMemoria>();
    auto v = plat->creaVentana({});
    auto i = v->creaImagen(AjusteImagen::Natural);
    auto t = plat->creaTemporizador();
    auto mm = plat->creaControlMultimedia();
    plat.reset();
    i->ancho(3000);
    EXPECT_FLOAT_EQ(i->ancho(), 3000.0f);
    t->intervalo(50);
    mm->comando("close");
    i.reset();
    v.reset();
}

} // namespace
} // namespace tes
