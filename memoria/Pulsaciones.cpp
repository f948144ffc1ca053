// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoria/Pulsaciones.h"

#include "memoria/ContenedorMemoria.h"
#include "memoria/ImagenMemoria.h"
#include "memoria/VentanaMemoria.h"

namespace tes {

namespace {

bool contiene(const NodoMemoria& n, Twips x, Twips y)
{
    const Escritorio& e = n.escritorio();
    const Twips izq = e.aTwips(n.xPx());
    const Twips arr = e.aTwips(n.yPx());
    return x >= izq && y >= arr && x < izq + e.aTwips(n.anchoPx()) && y < arr + e.aTwips(n.altoPx());
}

/// Topmost taker under (x, y); xLocal, yLocal get the point inside it.
ImagenMemoria* busca(const ContenedorMemoria& c, Twips x, Twips y, Twips& xLocal, Twips& yLocal)
{
    const auto& hijos = c.hijos();
    for (auto i = hijos.rbegin(); i != hijos.rend(); ++i) {
        NodoMemoria* n = *i;
        if (!n->visiblePropio() || !contiene(*n, x, y))
            continue;
        const Escritorio& e = n->escritorio();
        const Twips dx = x - e.aTwips(n->xPx());
        const Twips dy = y - e.aTwips(n->yPx());
        if (auto* img = dynamic_cast<ImagenMemoria*>(n); img && img->tieneManejador()) {
            xLocal = dx;
            yLocal = dy;
            return img;
        }
        if (auto* sub = dynamic_cast<ContenedorMemoria*>(n))
            if (ImagenMemoria* r = busca(*sub, dx, dy, xLocal, yLocal))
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
    if ((ventana && !ventana->aceptaEntrada()) || !visibleHastaArriba(c))
        return DestinoPulsacion::Bloqueada;

    Twips xl = 0;
    Twips yl = 0;
    if (ImagenMemoria* img = busca(c, x, y, xl, yl)) {
        img->pulsaDirecto(boton, shift, xl, yl);
        return DestinoPulsacion::Imagen;
    }
    if (ventana && ventana->pulsaSuperficieDirecto())
        return DestinoPulsacion::Ventana;
    return DestinoPulsacion::Nadie;
}

} // namespace tes
