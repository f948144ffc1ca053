// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoria/Pulsaciones.h"

#include "memoria/ContenedorMemoria.h"
#include "memoria/ImagenMemoria.h"
#include "memoria/LienzoMemoria.h"
#include "memoria/VentanaMemoria.h"

namespace tes {

namespace {

// The node's pixel box is turned into twips through its desktop, and the point must be in the
// parent's coordinates; the right and bottom edges are excluded, so a node at 0 that is 10 px wide
// holds x from 0 up to aTwips(10), not including it.
bool contiene(const NodoMemoria& n, Twips x, Twips y)
{
    const Escritorio& e = n.escritorio();
    const Twips izq = e.aTwips(n.xPx());
    const Twips arr = e.aTwips(n.yPx());
    return x >= izq && y >= arr && x < izq + e.aTwips(n.anchoPx()) && y < arr + e.aTwips(n.altoPx());
}

/// Topmost taker under (x, y), an image with handlers or a canvas; xLocal,
/// yLocal get the point inside it.
NodoMemoria* busca(const ContenedorMemoria& c, Twips x, Twips y, Twips& xLocal, Twips& yLocal)
{
    const auto& hijos = c.hijos();
    // The list is walked from its back, where the frontmost children are, so the first hit is the
    // topmost.
    for (auto i = hijos.rbegin(); i != hijos.rend(); ++i) {
        NodoMemoria* n = *i;
        // A node hidden by its own flag hides everything inside it; hidden ancestors are left to
        // the callers.
        if (!n->visiblePropio() || !contiene(*n, x, y))
            continue;
        const Escritorio& e = n->escritorio();
        const Twips dx = x - e.aTwips(n->xPx());
        const Twips dy = y - e.aTwips(n->yPx());
        // An image with no handlers does not stop the search, so the press falls through it to
        // whatever lies behind; a canvas takes any press.
        if (auto* img = dynamic_cast<ImagenMemoria*>(n); (img && img->tieneManejador())
                                                          || dynamic_cast<LienzoMemoria*>(n)) {
            xLocal = dx;
            yLocal = dy;
            return n;
        }
        // A container is searched with the point made relative to its corner; when nothing inside
        // takes it, the siblings behind it are still tried.
        if (auto* sub = dynamic_cast<ContenedorMemoria*>(n))
            if (NodoMemoria* r = busca(*sub, dx, dy, xLocal, yLocal))
                return r;
    }
    return nullptr;
}

bool visibleHastaArriba(const ContenedorMemoria& c)
{
    for (const ContenedorMemoria* p = &c; p; p = p->padre())
        if (!p->visiblePropio())
            return false;
    return true;
}

} // namespace

DestinoPulsacion pulsa(Contenedor& contenedor, Twips x, Twips y, std::int16_t boton, std::int16_t shift)
{
    ContenedorMemoria& c = comoMemoria(contenedor);
    VentanaMemoria* ventana = c.ventana();
    // A container whose window refuses input, or that is hidden at any level up to the top, takes
    // no press at all.
    if ((ventana && !ventana->aceptaEntrada()) || !visibleHastaArriba(c))
        return DestinoPulsacion::Bloqueada;

    Twips xl = 0;
    Twips yl = 0;
    if (NodoMemoria* n = busca(c, x, y, xl, yl)) {
        if (auto* lienzo = dynamic_cast<LienzoMemoria*>(n)) {
            lienzo->pulsaDirecto(boton, shift, {xl, yl});
            return DestinoPulsacion::Lienzo;
        }
        // busca returns only canvases and images with handlers, so anything that is not a canvas
        // here is an ImagenMemoria.
        static_cast<ImagenMemoria*>(n)->pulsaDirecto(boton, shift, xl, yl);
        return DestinoPulsacion::Imagen;
    }
    // With no taker inside, the window's own surface may still take the press.
    if (ventana && ventana->pulsaSuperficieDirecto())
        return DestinoPulsacion::Ventana;
    return DestinoPulsacion::Nadie;
}

DestinoPulsacion pulsa(Lienzo& lienzo, Punto punto, std::int16_t boton, std::int16_t shift)
{
    LienzoMemoria& l = comoMemoria(lienzo);
    ContenedorMemoria* padre = l.padre();
    VentanaMemoria* ventana = padre ? padre->ventana() : nullptr;
    // The search is skipped here, so the canvas's own visibility is checked as well as its
    // ancestors'.
    if ((ventana && !ventana->aceptaEntrada()) || !l.visiblePropio() || (padre && !visibleHastaArriba(*padre)))
        return DestinoPulsacion::Bloqueada;
    const Escritorio& e = l.escritorio();
    // A point outside the canvas, in twips, reaches nobody and is not reported as blocked.
    if (punto.izquierda < 0 || punto.arriba < 0 || punto.izquierda >= e.aTwips(l.anchoPx())
        || punto.arriba >= e.aTwips(l.altoPx()))
        return DestinoPulsacion::Nadie;
    l.pulsaDirecto(boton, shift, punto);
    return DestinoPulsacion::Lienzo;
}

} // namespace tes
