// SPDX-License-Identifier: GPL-3.0-or-later
// Containers, z-order and control-array clones.
#include "memoria/ContenedorMemoria.h"
#include "memoria/FormaMemoria.h"
#include "memoria/ImagenMemoria.h"
#include "memoria/PlataformaMemoria.h"

#include <gtest/gtest.h>

namespace tes {
namespace {

// Converts controls to nodes so the result can be compared with hijos(). A control that is not a
// NodoMemoria becomes nullptr, which makes the comparison fail instead of crashing.
std::vector<NodoMemoria*> nodos(std::initializer_list<Control*> c)
{
    std::vector<NodoMemoria*> r;
    for (Control* x : c)
        r.push_back(dynamic_cast<NodoMemoria*>(x));
    return r;
}

// Children keep creation order, alFrente moves a child to the end of that order, and destroying a
// control removes it from its container.
TEST(ControlesMemoria, OrdenZPorCreacionYAlFrente)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    ContenedorMemoria& area = comoMemoria(v->cliente());
    auto a = area.creaImagen();
    auto b = area.creaForma({});
    auto c = area.creaContenedor({});
    EXPECT_EQ(area.hijos(), nodos({a.get(), b.get(), c.get()}));
    a->alFrente();
    EXPECT_EQ(area.hijos(), nodos({b.get(), c.get(), a.get()}));
    b.reset();
    EXPECT_EQ(area.hijos(), nodos({c.get(), a.get()}));
    EXPECT_EQ(area.hijosDe<ImagenMemoria>().size(), 1u);
    EXPECT_TRUE(a->visible());  // controls start visible, like design-time ones
}

// Destroying the container and the window before their children must leave each child, including a
// clone made earlier, with a null parent instead of a stale one.
TEST(ControlesMemoria, ContenedorDestruidoAntesQueSusHijos)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    auto tablero = v->cliente().creaContenedor({});
    auto imagen = tablero->creaImagen();
    auto clon = imagen->clona();
    tablero.reset();
    v.reset();
    EXPECT_EQ(dynamic_cast<ImagenMemoria&>(*imagen).padre(), nullptr);
    EXPECT_EQ(dynamic_cast<ImagenMemoria&>(*clon).padre(), nullptr);
}

// A clone is made in the original's container, last of its children and
// without handlers.
TEST(ControlesMemoria, ClonDeImagenEnElMismoContenedor)
{
    // The loop runs twice with the same original. Each clone is appended to the container, so
    // hijos().back() is always the newest clone.
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    auto tablero = v->cliente().creaContenedor({});
    auto original = tablero->creaImagen();
    auto otra = tablero->creaImagen();
    const Dibujo d = dibujoMemoria(64, 48, 0x123456);
    for (const bool visible : {true, false}) {
        original->picture(d);
        original->estirar(true);
        original->borde(visible);
        original->ancho(1234);
        original->alto(987);
        original->izquierda(150);
        original->arriba(300);
        original->visible(visible);
        // A handler is set on the original so the check below shows that cloning does not copy it.
        original->alPulsar([](std::int16_t, std::int16_t, float, float) {});
        auto clon = original->clona();
        EXPECT_FALSE(dynamic_cast<ImagenMemoria&>(*clon).tieneManejador());
        const auto& hijos = comoMemoria(*tablero).hijos();
        EXPECT_EQ(hijos.back(), dynamic_cast<NodoMemoria*>(clon.get()));
        EXPECT_EQ(dynamic_cast<ImagenMemoria&>(*clon).padre(), &comoMemoria(*tablero));
    }
}

// The logic may keep its windows, controls, timers and devices a little
// longer than the platform (members destroyed in any order).
TEST(ControlesMemoria, ObjetosQueSobrevivenALaPlataforma)
{
    // The platform is held in a unique_ptr so it can be destroyed while the window, picture, timer
    // and device are still in use.
    auto plat = std::make_unique<PlataformaMemoria>();
    auto v = plat->creaVentana({});
    auto i = v->cliente().creaImagen();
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
    // Setting the inner area's width directly throws std::logic_error.
    EXPECT_THROW(v->cliente().ancho(100), std::logic_error);
}

} // namespace
} // namespace tes
