// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/Pulsaciones.h"

#include "memory/ContenedorMemoria.h"
#include "memory/ImagenMemoria.h"
#include "memory/LienzoMemoria.h"
#include "memory/VentanaMemoria.h"

namespace tes {

namespace {

bool contiene(const NodoMemoria& n, Twips x, Twips y)
{
    const Recuadro r = n.escritorio().aTwips(n.rectPx());
    return x >= r.izquierda && y >= r.arriba && x < r.izquierda + r.ancho && y < r.arriba + r.alto;
}

/// The point of (x, y) inside control n.
Punto dentroDe(const NodoMemoria& n, Twips x, Twips y)
{
    const Recuadro r = n.escritorio().aTwips(n.rectPx());
    return {x - r.izquierda, y - r.arriba};
}

bool tomaEntrada(const ContenedorMemoria* c)
{
    if (!c || !c->visiblePropio())
        return false;
    const VentanaMemoria* ventana = c->ventana();
    return !ventana || ventana->aceptaEntrada();
}

} // namespace

DestinoPulsacion pulsa(Contenedor& contenedor, Twips x, Twips y, std::int16_t boton, std::int16_t shift)
{
    ContenedorMemoria& c = comoMemoria(contenedor);
    if (!tomaEntrada(&c))
        return DestinoPulsacion::Bloqueada;

    const auto& hijos = c.hijos();
    for (auto i = hijos.rbegin(); i != hijos.rend(); ++i) {
        NodoMemoria* n = *i;
        if (!n->visiblePropio() || !contiene(*n, x, y))
            continue;
        if (auto* lienzo = dynamic_cast<LienzoMemoria*>(n)) {
            lienzo->pulsaDirecto(boton, shift, dentroDe(*n, x, y));
            return DestinoPulsacion::Lienzo;
        }
        if (auto* img = dynamic_cast<ImagenMemoria*>(n); img && img->tieneManejador()) {
            img->pulsaDirecto();
            return DestinoPulsacion::Imagen;
        }
    }
    VentanaMemoria* ventana = c.ventana();
    if (ventana && ventana->pulsaSuperficieDirecto())
        return DestinoPulsacion::Ventana;
    return DestinoPulsacion::Nadie;
}

DestinoPulsacion pulsa(Lienzo& lienzo, Punto punto, std::int16_t boton, std::int16_t shift)
{
    LienzoMemoria& l = comoMemoria(lienzo);
    if (!tomaEntrada(l.padre()) || !l.visiblePropio())
        return DestinoPulsacion::Bloqueada;
    const Recuadro r = l.rect();
    if (punto.izquierda < 0 || punto.arriba < 0 || punto.izquierda >= r.ancho || punto.arriba >= r.alto)
        return DestinoPulsacion::Nadie;
    l.pulsaDirecto(boton, shift, punto);
    return DestinoPulsacion::Lienzo;
}

} // namespace tes
