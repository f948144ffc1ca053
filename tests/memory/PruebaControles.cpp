// SPDX-License-Identifier: GPL-3.0-or-later
// A window's area: z-order, controls that outlive it.
#include "memory/ContenedorMemoria.h"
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
    ContenedorMemoria& area = comoMemoria(v->cliente());
    auto a = area.creaImagen(AjusteImagen::Natural);
    auto b = area.creaEtiqueta({});
    auto c = area.creaLienzo({});
    EXPECT_EQ(area.hijos(), nodos({a.get(), b.get(), c.get()}));
    b.reset();
    EXPECT_EQ(area.hijos(), nodos({a.get(), c.get()}));
    EXPECT_EQ(area.hijosDe<ImagenMemoria>().size(), 1u);
    EXPECT_TRUE(a->visible());  // controls start visible, like design-time ones
}

TEST(ControlesMemoria, VentanaDestruidaAntesQueSusControles)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    auto imagen = v->cliente().creaImagen(AjusteImagen::Natural);
    auto tablero = v->cliente().creaLienzo({});
    v.reset();
    EXPECT_EQ(dynamic_cast<ImagenMemoria&>(*imagen).padre(), nullptr);
    EXPECT_EQ(comoMemoria(*tablero).padre(), nullptr);
}

// The logic may keep its windows, controls, timers and devices a little
// longer than the platform (members destroyed in any order).
TEST(ControlesMemoria, ObjetosQueSobrevivenALaPlataforma)
{
    auto plat = std::make_unique<PlataformaMemoria>();
    auto v = plat->creaVentana({});
    auto i = v->cliente().creaImagen(AjusteImagen::Natural);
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

// The inner area's size is the window's business.
TEST(ControlesMemoria, AreaInteriorNoSeRedimensionaSola)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    EXPECT_THROW(v->cliente().ancho(100), std::logic_error);
}

} // namespace
} // namespace tes
