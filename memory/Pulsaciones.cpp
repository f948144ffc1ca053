// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/Pulsaciones.h"

#include "memory/ImagenMemoria.h"
#include "memory/LienzoMemoria.h"
#include "memory/VentanaMemoria.h"

namespace tes {

namespace {

// Hit test against the control's pixel rectangle converted to twips, half-open: with izquierda 100
// and ancho 50, x 100 is inside and x 150 is not.
bool contiene(const NodoMemoria& n, Twips x, Twips y)
{
    const Recuadro r = n.escritorio().aTwips(n.rectPx());
    return x >= r.izquierda && y >= r.arriba && x < r.izquierda + r.ancho && y < r.arriba + r.alto;
}

/// The point of (x, y) inside control n.
Punto dentroDe(const NodoMemoria& n, Twips x, Twips y)
{
    // Uses the same twips rectangle as contiene, so a point that passed contiene comes out in [0,
    // ancho) by [0, alto).
    const Recuadro r = n.escritorio().aTwips(n.rectPx());
    return {x - r.izquierda, y - r.arriba};
}

// A null window, such as a canvas whose window was destroyed, counts as taking no input.
bool tomaEntrada(const VentanaMemoria* ventana)
{
    return ventana && ventana->aceptaEntrada();
}

} // namespace

DestinoPulsacion pulsa(Ventana& ventana, Twips x, Twips y, std::int16_t boton, std::int16_t shift)
{
    VentanaMemoria& v = comoMemoria(ventana);
    if (!tomaEntrada(&v))
        return DestinoPulsacion::Bloqueada;

    const auto& controles = v.controles();
    // Controls are stored bottom first, so walking them in reverse meets the topmost one first,
    // and the first that takes the press wins.
    for (auto i = controles.rbegin(); i != controles.rend(); ++i) {
        NodoMemoria* n = *i;
        // Only the control's own visibility is checked here; the window's was already covered by
        // tomaEntrada.
        if (!n->visiblePropio() || !contiene(*n, x, y))
            continue;
        if (auto* lienzo = dynamic_cast<LienzoMemoria*>(n)) {
            lienzo->pulsaDirecto(boton, shift, dentroDe(*n, x, y));
            return DestinoPulsacion::Lienzo;
        }
        // An image without a handler does not stop the search: the press goes on to the controls
        // beneath it, and then to the surface.
        if (auto* img = dynamic_cast<ImagenMemoria*>(n); img && img->tieneManejador()) {
            img->pulsaDirecto();
            return DestinoPulsacion::Imagen;
        }
    }
    // Reached only when no control took the press; an unset surface handler leaves it with Nadie.
    if (v.pulsaSuperficieDirecto())
        return DestinoPulsacion::Ventana;
    return DestinoPulsacion::Nadie;
}

DestinoPulsacion pulsa(Lienzo& lienzo, Punto punto, std::int16_t boton, std::int16_t shift)
{
    LienzoMemoria& l = comoMemoria(lienzo);
    if (!tomaEntrada(l.ventana()) || !l.visiblePropio())
        return DestinoPulsacion::Bloqueada;
    const Recuadro r = l.rect();
    // The bounds are in canvas twips and half-open, matching contiene: a press at exactly ancho or
    // alto misses.
    if (punto.izquierda < 0 || punto.arriba < 0 || punto.izquierda >= r.ancho || punto.arriba >= r.alto)
        return DestinoPulsacion::Nadie;
    l.pulsaDirecto(boton, shift, punto);
    return DestinoPulsacion::Lienzo;
}

} // namespace tes
