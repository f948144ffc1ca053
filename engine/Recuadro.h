// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Unidades.h"

namespace tes {

/// A rectangle on the screen or in a window's inner area, in twips: a
/// window's outer place and size, a control's place and size.
struct Recuadro
{
    Twips izquierda = 0;
    Twips arriba = 0;
    Twips ancho = 0;
    Twips alto = 0;

    friend bool operator==(const Recuadro&, const Recuadro&) = default;

    Twips derecha() const { return izquierda + ancho; }
    Twips abajo() const { return arriba + alto; }
    /// Whether the two share any area (touching edges do not count).
    bool solapa(const Recuadro& otro) const
    {
        return izquierda < otro.derecha() && otro.izquierda < derecha() && arriba < otro.abajo()
               && otro.arriba < abajo();
    }
    /// Whether it lies wholly on a screen of that size.
    bool dentroDe(Twips anchoPantalla, Twips altoPantalla) const
    {
        return izquierda >= 0 && arriba >= 0 && derecha() <= anchoPantalla && abajo() <= altoPantalla;
    }
};

} // namespace tes
