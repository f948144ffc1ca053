// SPDX-License-Identifier: GPL-3.0-or-later
// Containers, z-order and control-array clones.
#include "memoria/ContenedorMemoria.h"
#include "memoria/FormaMemoria.h"
#include "memoria/ImagenMemoria.h"
#include "memoria/PlataformaMemoria.h"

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
    imagen->alFrente();  // harmless once orphaned
    imagen.reset();
    clon.reset();
}

// A clone copies the current settings, starts hidden whatever the original
// shows, has no handlers and lies in front of its siblings.
TEST(ControlesMemoria, ClonDeImagenEsCopiaOculta)
{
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
        original->alPulsar([](std::int16_t, std::int16_t, float, float) {});
        auto clon = original->clona();
        EXPECT_FALSE(clon->visible());
        EXPECT_EQ(clon->picture(), d);
        EXPECT_TRUE(clon->estirar());
        EXPECT_EQ(clon->borde(), visible);
        EXPECT_FLOAT_EQ(clon->ancho(), original->ancho());
        EXPECT_FLOAT_EQ(clon->alto(), original->alto());
        EXPECT_FLOAT_EQ(clon->izquierda(), original->izquierda());
        EXPECT_FLOAT_EQ(clon->arriba(), original->arriba());
        EXPECT_FALSE(dynamic_cast<ImagenMemoria&>(*clon).tieneManejador());
        const auto& hijos = comoMemoria(*tablero).hijos();
        EXPECT_EQ(hijos.back(), dynamic_cast<NodoMemoria*>(clon.get()));
        EXPECT_EQ(dynamic_cast<ImagenMemoria&>(*clon).padre(), &comoMemoria(*tablero));
    }
}

TEST(ControlesMemoria, ClonDeFormaEsCopiaOculta)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    EstiloForma estilo;
    estilo.relleno = {255, 0, 255};
    estilo.borde = {0, 0, 0};
    estilo.grosorBordePixeles = 3;
    estilo.mezclaOr = true;
    auto f = v->cliente().creaForma(estilo);
    f->ancho(900);
    f->alto(600);
    auto clon = f->clona();
    EXPECT_FALSE(clon->visible());
    EXPECT_FLOAT_EQ(clon->ancho(), f->ancho());
    EXPECT_FLOAT_EQ(clon->alto(), f->alto());
    EXPECT_EQ(clon->estilo().relleno, estilo.relleno);
    EXPECT_EQ(clon->estilo().grosorBordePixeles, 3);
    EXPECT_TRUE(clon->estilo().mezclaOr);
}

// The logic may keep its windows, controls, timers and devices a little
// longer than the platform (members destroyed in any order).
TEST(ControlesMemoria, ObjetosQueSobrevivenALaPlataforma)
{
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

TEST(ControlesMemoria, AreaInteriorSigueALaVentana)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    EXPECT_FALSE(v->cliente().visible());
    v->muestra();
    EXPECT_TRUE(v->cliente().visible());
    v->ancho(9000);
    EXPECT_FLOAT_EQ(v->cliente().ancho(), v->anchoInterior());
    EXPECT_THROW(v->cliente().ancho(100), std::logic_error);
}

} // namespace
} // namespace tes
